// The name amend's account prompt on row 10, the group line centred on row
// 12 and the name field on row 15.
#include "reports/nominal_rename.h"

#include "core/text.h"
#include "reports/nominal_account_prompt.h"
#include "store/nominal_books.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

constexpr int kNameRow = 15;
constexpr int kNameColumn = 30;

class NominalRename {
public:
    NominalRename(Console& console, FileAccess& files)
        : console_(console),
          files_(files),
          books_(files_, console.common()),
          integrated_(console.common().system_kind == "I") {}

    std::string run() {
        books_.load_posting_table(console_.station().drives);
        books_.open_accounts();
        console_.screen_heading(integrated_ ? "NOMINAL ACCOUNT NAME AMEND" : "SUMMARY ACCOUNT NAME AMEND");
        while (true) {
            const Answer<int> account = ask_account();
            if (account.ended()) break;
            amend(account.value);
        }
        books_.close_all();
        return std::string(integrated_ ? chain::kNominalMenu : chain::kLedgerMenu);
    }

private:
    Answer<int> ask_account() {
        AskOptions options;
        options.before_each = [this] {
            console_.print(console_.clear_below(12, 1) + console_.cursor(10, 28) + "ENTER ACCOUNT NUMBER ");
        };
        options.commands = {kEndWord};
        return ask<int>(
            console_, Spot{10, 49, 4},
            [this](const std::string& typed) {
                return nominal_account_answer(console_, books_, typed, last_chosen_, {10, 48, "   "});
            },
            options);
    }

    void amend(int account) {
        last_chosen_ = account;
        const NominalAccount record = books_.read_account(account);
        const std::string group_line = group_text(books_.group_of(account));
        const int offset = centre_offset(group_line, 1);
        console_.print_at(12, offset < 1 ? 1 : offset, group_line);
        console_.print_at(kNameRow, kNameColumn, record.name);
        AskOptions options;
        options.keep_on_enter = true;
        const Answer<std::string> name = ask<std::string>(
            console_, Spot{kNameRow, kNameColumn, static_cast<int>(NominalAccount::kName.width)},
            [](const std::string& typed) { return Answer<std::string>::accept(typed); }, options);
        if (name.has_value() && !name.value.empty()) write_nominal_name(account, name.value);
    }

    static std::string group_text(const AccountGroup& group) {
        std::string text = "ACCOUNT GROUP : " + group.group;
        if (group.sub_group) text += " - " + *group.sub_group;
        return text;
    }

    // The name amend's one write, one update: the account record re-read
    // under its lock and only the name's 30 bytes changed, so balances, chain
    // pointers and the spare bytes stay exactly as stored, whatever a posting
    // run on another terminal wrote since the account was shown.
    void write_nominal_name(int account, const std::string& name) {
        const int file = NominalBooks::kAccountFile;
        files_.lock_record(file, account);
        Update update(files_);
        Record record = files_.read(file, account);
        put_text(record, NominalAccount::kName, fixed_text(name, NominalAccount::kName.width));
        files_.write(file, account, record);
        update.commit();
        files_.unlock_record(file, account);
    }

    Console& console_;
    FileAccess& files_;
    NominalBooks books_;
    const bool integrated_;
    int last_chosen_ = 0;   // 0 until an account has been chosen
};

}  // namespace

std::string nominal_rename(Station& station, FileAccess& files) { return run_program<NominalRename>(station, files); }

std::string nominal_rename(Station& station) { return with_own_files(station, nominal_rename); }

}  // namespace daybook
