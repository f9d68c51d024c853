// The layout table written in the comment at the top of each codec header is
// the reader's documentation; the code's table is what the codec and the dump
// use. These read the comment tables back and check that they say the same:
// every row's offset, width, form, slot count and field name, in order.
#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/account_records.h"
#include "store/bank_statement_records.h"
#include "store/company_record.h"
#include "store/entry_records.h"
#include "store/nominal_records.h"
#include "store/run_file.h"
#include "store/stock_records.h"
#include "store/suite_settings.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"

namespace daybook {
namespace {

// One row of a comment table: "//   offset width [count x ]form[ slot width]  field  ...".
struct CommentRow {
    std::size_t offset = 0;
    std::size_t width = 0;   // of the whole row of slots
    std::size_t count = 1;
    std::string form;
    std::string name;
};

// Every comment table of the header in the order written: a table starts at
// its "offset width form field" heading and runs while its rows do.
std::vector<std::vector<CommentRow>> comment_tables(const std::string& header) {
    std::ifstream in(std::string(DAYBOOK_SOURCE_DIR) + "/store/" + header);
    const std::regex heading(R"(^//\s+offset\s+width\s+form\s+field\s*$)");
    const std::regex row(R"(^//\s+(\d+)\s+(\d+)\s+(?:(\d+) x )?(int|double|single|text|bytes)(?: (\d+))?)"
                         R"(\s+([a-z_0-9]+)(\s.*)?$)");
    std::vector<std::vector<CommentRow>> tables;
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, heading)) {
            tables.emplace_back();
            in_table = true;
        } else if (in_table && std::regex_match(line, m, row)) {
            CommentRow r;
            r.offset = std::stoul(m[1]);
            r.width = std::stoul(m[2]);
            if (m[3].matched) r.count = std::stoul(m[3]);
            r.form = m[4];
            r.name = m[6];
            tables.back().push_back(r);
        } else {
            in_table = false;
        }
    }
    return tables;
}

std::string form_word(FieldForm form) {
    switch (form) {
        case FieldForm::kText: return "text";
        case FieldForm::kBytes: return "bytes";
        case FieldForm::kInteger: return "int";
        case FieldForm::kSingle: return "single";
        case FieldForm::kDouble: return "double";
    }
    return "?";
}

struct HeaderCase {
    std::string header;
    std::vector<std::span<const FieldSpan>> layouts;   // in the order the comment gives them
};

TEST(LayoutComment, EveryCommentTableSaysWhatTheCodeTableSays) {
    const HeaderCase cases[] = {
        {"account_records.h", {AccountName::kLayout, AccountBalance::kLayout, AccountExtension::kLayout}},
        {"company_record.h", {CompanyDetails::kLayout, CompanyExtra::kLayout}},
        {"transaction_records.h",
         {LedgerControl::kLayout, LedgerTransaction::kLayout, Ptran2Record::kLayout, RemittanceHeader::kLayout,
          RemittanceRecord::kLayout}},
        {"nominal_records.h", {NominalAccount::kLayout, NominalControl::kLayout, NominalPosting::kLayout}},
        {"vat_record.h", {VatRecord::kLayout}},
        {"entry_records.h",
         {EntriesFileHead::kLayout, EntryHead::kLayout, EntryLine::kLayout, EntryAllocation::kLayout,
          EntryPosting::kLayout, RunEndHead::kLayout, DocumentAddress::kLayout, DocumentNotes::kLayout,
          DocumentVat::kLayout, DocumentLine::kLayout}},
        {"run_file.h",
         {RunHeader::kLayout, LedgerRunFigures::kLayout, CashRunFigures::kLayout, RunAccountTotals::kLayout}},
        {"suite_settings.h", {SuiteSettings::kLayout}},
        {"bank_statement_records.h",
         {BankFileHead::kLayout, StatementLine::kLayout, BankMatchHead::kLayout, MatchedLine::kLayout,
          MatchedMovement::kLayout, BankUnmatch::kLayout}},
        {"stock_records.h",
         {StockControl::kLayout, StockCategories::kCodesLayout, StockCategories::kSizesLayout, StockItem::kLayout,
          DiscountTable::kLayout}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.header);
        const std::vector<std::vector<CommentRow>> tables = comment_tables(c.header);
        ASSERT_EQ(tables.size(), c.layouts.size());
        for (std::size_t t = 0; t < tables.size(); ++t) {
            SCOPED_TRACE("table " + std::to_string(t + 1));
            ASSERT_EQ(tables[t].size(), c.layouts[t].size());
            for (std::size_t i = 0; i < tables[t].size(); ++i) {
                const CommentRow& row = tables[t][i];
                const FieldSpan& field = c.layouts[t][i];
                SCOPED_TRACE(row.name);
                EXPECT_EQ(row.name, field.name);
                EXPECT_EQ(row.offset, field.offset);
                EXPECT_EQ(row.width, field.width * field.count);
                EXPECT_EQ(row.count, field.count);
                EXPECT_EQ(row.form, form_word(field.form));
            }
        }
    }
}

}  // namespace
}  // namespace daybook
