// The one ask-until-valid loop of every entry screen: a field at a spot on
// the screen, its answer parsed, the bell and the same field again for
// anything refused, and a value, end, cancel or keep handed back. The
// account-number question that most programs open with is built on it.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console.h"

namespace daybook {

// Where a field is typed: its row, first column and width.
struct Spot {
    int row = 0;
    int column = 0;
    int width = 1;
};

// What became of a question.
enum class AnswerKind {
    kValue,    // a valid answer
    kEnd,      // "E": the user ends the run or the dialogue
    kCancel,   // "C": the user abandons what is being entered
    kKeep,     // Enter at a field that keeps what it shows
    kRefused,  // only from a parser: the bell and the field again
};

template <class T>
struct Answer {
    AnswerKind kind = AnswerKind::kRefused;
    T value{};

    static Answer accept(T value) { return {AnswerKind::kValue, std::move(value)}; }
    static Answer refuse() { return {AnswerKind::kRefused, T{}}; }
    static Answer end() { return {AnswerKind::kEnd, T{}}; }
    static Answer cancel() { return {AnswerKind::kCancel, T{}}; }
    static Answer keep() { return {AnswerKind::kKeep, T{}}; }

    bool has_value() const { return kind == AnswerKind::kValue; }
    bool ended() const { return kind == AnswerKind::kEnd; }
    bool cancelled() const { return kind == AnswerKind::kCancel; }
    bool kept() const { return kind == AnswerKind::kKeep; }
    // End or cancel: the caller leaves the dialogue.
    bool left() const { return kind == AnswerKind::kEnd || kind == AnswerKind::kCancel; }
};

// A typed word that is a command rather than an answer ("E", "C").
struct CommandWord {
    std::string_view text;
    AnswerKind kind;
};
inline constexpr CommandWord kEndWord{"E", AnswerKind::kEnd};
inline constexpr CommandWord kCancelWord{"C", AnswerKind::kCancel};

struct AskOptions {
    // Printed at its own spot before each attempt (a question that is
    // written again with its field).
    std::optional<Spot> label_spot;
    std::string label;
    // Run before each attempt, after the label (a value shown in the field).
    std::function<void()> before_each;
    // Typed words that end the question before the parser sees them.
    std::vector<CommandWord> commands;
    // Enter as the first key returns kKeep and leaves the shown value.
    bool keep_on_enter = false;
    // With keep_on_enter: Enter is handed to the parser as "" (which may
    // take a default or refuse it) instead of coming back as kKeep.
    bool parse_enter = false;
    // With keep_on_enter: the value the field shows, which Enter keeps (or
    // takes). A refused answer is wiped off the field and this written in
    // its place, so the field never shows a text that Enter would not take.
    std::string shown;
    // No bell on a refusal (the parser rang or showed its own).
    bool quiet_refusal = false;
};

// Options with command words and nothing else.
inline AskOptions with_commands(std::vector<CommandWord> words) {
    AskOptions options;
    options.commands = std::move(words);
    return options;
}

// Writes `shown` over the field at `spot`, blanks to the field's end.
void show_kept_value(Console& console, Spot spot, std::string_view shown);

// Asks at `spot` until `parse` accepts the answer or a command word is typed.
template <class T>
Answer<T> ask(Console& console, Spot spot, const std::function<Answer<T>(const std::string&)>& parse,
              const AskOptions& options = {}) {
    while (true) {
        if (options.label_spot) console.print_at(options.label_spot->row, options.label_spot->column, options.label);
        if (options.before_each) options.before_each();
        const std::string typed = console.field_entry_at(spot.row, spot.column, spot.width, options.keep_on_enter);
        if (options.keep_on_enter && !options.parse_enter && typed.empty()) return Answer<T>::keep();
        for (const CommandWord& word : options.commands) {
            if (typed == word.text) return {word.kind, T{}};
        }
        Answer<T> answer = parse(typed);
        if (answer.kind != AnswerKind::kRefused) return answer;
        if (!options.quiet_refusal) console.bell();
        if (options.keep_on_enter) show_kept_value(console, spot, options.shown);
    }
}

// One key, not echoed, with the cursor at (row, column): the bell and the
// same place again until it is one of `keys`; the key is handed back.
int ask_key(Console& console, int row, int column, std::string_view keys);

// One of a list of answers ("Y" / "N", "1" to "3"), handed back as typed.
Answer<std::string> ask_one_of(Console& console, Spot spot, std::initializer_list<std::string_view> answers,
                               const AskOptions& options = {});

// The account-number question: digits, 1 to the ledger's capacity, not
// above the highest account in use (or one past it where a program may take
// the next free number), not a free account. Each refusal shows its own
// message through `show`, then rings the bell; a message left empty rings
// the bell alone.
struct AccountNumberRules {
    int capacity = 0;
    int highest = 0;
    // Accounts up to highest + 1 are taken (amend asks no more of them).
    bool allow_one_past_highest = false;
    std::function<std::string(int capacity)> over_capacity;
    std::function<std::string(int highest)> over_highest;
    // Told the account and the typed text; the account's name is on hand
    // through `is_free`'s caller.
    std::function<std::string(int account, const std::string& typed)> free_account;
    std::function<bool(int account)> is_free;
    std::function<void(const std::string& message)> show;
    // Enter alone: the number to take instead (0 refuses Enter).
    std::function<int()> on_enter;
};

Answer<int> ask_account_number(Console& console, Spot spot, const AccountNumberRules& rules,
                               const AskOptions& options = {});

}  // namespace daybook
