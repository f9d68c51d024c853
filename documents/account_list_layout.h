// The printed lines of the account lists: the heading blocks, the short
// list's two columns in number or name order, the detail blocks two
// accounts across, and the two-across address labels with their sample row.
// Every line is an 80-column buffer with each field written into its columns.
#pragma once
#include <string>
#include <vector>

#include "documents/account_list_selection.h"
#include "ui/report_page.h"

namespace daybook {

enum class ListOrder { kNumber, kName };

// "CUSTOMERS IN ACCOUNT NO. ORDER" / "CUSTOMERS IN NAME ORDER".
std::string list_title(const std::string& account_word, ListOrder order);

// Sets up the report page: 59 lines; the short list has 6 heading lines
// (company, date and page, title, rule, column headings, rule), the detail
// blocks 4 (company, date and page, title, rule).
void set_up_short_list(ReportPage& page, const PrintSettings& settings, const std::string& company,
                       const std::string& run_date, const std::string& title, ListOrder order);
void set_up_detail_list(ReportPage& page, const PrintSettings& settings, const std::string& company,
                        const std::string& run_date, const std::string& title);

// One short-list line with `left` and, when given, `right`.
std::string short_list_line(ListOrder order, const ListedAccount& left, const ListedAccount* right);

// The six lines of a pair of detail blocks, the second account in columns
// 41-80 when there is one.
std::vector<std::string> detail_block_lines(const ListedAccount& left, const ListedAccount* right, bool extension);

// The five lines of a row of labels, at columns 1 and 37.
std::vector<std::string> label_lines(const ListedAccount& left, const ListedAccount* right, bool extension);
std::vector<std::string> sample_label_lines();

// Empty lines after a pair of detail blocks and after a row of labels.
inline constexpr int kLinesAfterDetailBlocks = 2;
inline constexpr int kLinesAfterLabels = 4;

}  // namespace daybook
