// The block of shared variables handed unchanged from program to program.
// The fields are in the order every program declares them; the start-up
// program fills them all and the other programs only read them.
#pragma once
#include <string>

namespace daybook {

struct CommonArea {
    std::string null_field;                 // 1: CHR$(0)
    std::string clear_screen_string;        // 2
    std::string cursor_home_string;         // 3
    std::string cursor_home_copy;           // 4: same as 3
    std::string cursor_up_string;           // 5
    std::string cursor_down_string;         // 6
    std::string cursor_right_string;        // 7
    std::string cursor_left_string;         // 8
    std::string key_code_text;              // 9: "13"
    std::string escape_string;              // 10
    std::string rubout_key;                 // 11
    std::string backspace_string;           // 12
    std::string bell_string;                // 13
    std::string second_bell;                // 14
    std::string address_prefix;             // 15
    int row_offset = 0;                     // 16
    int column_offset = 0;                  // 17
    std::string mark_character;             // 18: "*"
    std::string clear_line_string;          // 19
    std::string clear_rest_string;          // 20
    std::string reverse_on_string;          // 21
    std::string reverse_off_string;         // 22
    std::string page_start_string;          // 23
    std::string emphasis_on_string;         // 24
    std::string emphasis_off_string;        // 25
    std::string ledger_method;              // 26
    std::string company_name;               // 27
    std::string sales_path;                 // 28
    std::string spare_path;                 // 29
    std::string nominal_path;               // 30
    std::string stock_path;                 // 31
    std::string nominal_file_name;          // 32
    std::string nominal_trans_file_name;    // 33
    std::string posting_table_file_name;    // 34
    std::string run_date;                   // 35: DD.MM.YY
    float run_date_number = 0;              // 36: YYMMDD
    int nominal_account_count = 0;          // 37
    std::string system_kind;                // 38
    std::string ledger;                     // 39: "S" or "P" ("N" for the nominal check)
    int account_limit = 0;                  // 40
    std::string account_file_name;          // 41
    std::string control_file_name;          // 42
    std::string transaction_file_name;      // 43
    std::string ledger_path;                // 44
    std::string program_path;               // 45
    std::string status_path;                // 46
    std::string status_line;                // 47: always 50 characters
    std::string bold_on_string;             // 48
    std::string bold_off_string;            // 49
    std::string underline_on_string;        // 50
    std::string underline_off_string;       // 51
    std::string printer_string_4;           // 52
    std::string printer_string_5;           // 53
    std::string start_marker;               // 54: "O.K."

    // Configuration character at a position 1..50 of `status_line`.
    char config(int position) const {
        return position >= 1 && static_cast<std::size_t>(position) <= status_line.size()
                   ? status_line[static_cast<std::size_t>(position - 1)]
                   : 'N';
    }
    bool sales() const { return ledger == "S"; }
};

// Sets the ledger-dependent fields, which always change together.
void select_ledger(CommonArea& common, char ledger);

}  // namespace daybook
