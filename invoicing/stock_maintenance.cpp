// Stock maintenance's menu and its six jobs.
#include "invoicing/stock_maintenance.h"

#include "core/money.h"
#include "core/text.h"
#include "invoicing/entry_rules.h"
#include "invoicing/stock_file.h"
#include "invoicing/stock_relay.h"
#include "platform/run_time_error.h"
#include "store/company_wide_files.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// The number STOCK is opened under in files_. The constructor and lay_out both pass it, so they
// must go on naming the same file.
constexpr int kStockFile = 1;
constexpr int kLabelColumn = 10, kFieldColumn = 24, kShowColumn = 36;
constexpr int kCodeRow = 7, kDescriptionRow = 9, kUnitRow = 10, kPriceRow = 11, kVatRow = 12, kQuantityRow = 13;
constexpr int kMessageRow = 16, kCategoriesRow = 20;
// The list fills rows 9 to 20, leaving row 23 free for the prompts below it.
constexpr int kListRows = 12;

// One run of the program. run() opens STOCK, reads the unit names and then goes round the menu,
// each job returning to it when it ends. The jobs share the header held by stock_, which turns
// stock codes into record numbers, and units_, the names in memory. Item jobs rewrite single
// records under a lock. Category jobs build a new plan of sizes and pass it to lay_out, which must
// read the header again before anything else uses it.
class StockMaintenance {
public:
    explicit StockMaintenance(Console& console)
        : console_(console),
          files_(console.station().drives),
          stock_(files_, kStockFile, console.common()),
          units_name_(units_file_name(console.common())) {}

    void run() {
        stock_.open();
        units_ = read_units(console_.station().drives, units_name_);
        while (true) {
            draw_menu();
            const Answer<int> choice = ask<int>(
                console_, {18, 49, 1},
                [](const std::string& typed) {
                    const std::optional<int> n = typed_whole_number(typed, 1, 6);
                    return n ? Answer<int>::accept(*n) : Answer<int>::refuse();
                },
                answer_options({kEndWord}));
            // Tested before the switch, because a break inside the switch would leave only the
            // switch and not the loop.
            if (choice.ended()) break;
            switch (choice.value) {
                case 1: list_items(); break;
                case 2: create_or_amend(); break;
                case 3: delete_items(); break;
                case 4: add_category(); break;
                case 5: enlarge_category(); break;
                case 6: amend_units(); break;
            }
        }
        files_.close_all();
    }

private:
    void heading(std::string_view title) {
        console_.screen_heading("STOCK MAINTENANCE");
        // Centred on 80 columns: "ADD A CATEGORY" has 14 characters, so it starts at (80 - 14) / 2
        // + 1 = 34, with 33 blanks on either side. The menu's empty title prints nothing.
        console_.print_at(6, static_cast<int>((80 - title.size()) / 2) + 1, title);
    }

    void draw_menu() {
        heading("");
        static constexpr std::string_view kOptions[] = {
            "1.  LIST ITEMS",       "2.  CREATE OR AMEND AN ITEM", "3.  DELETE AN ITEM",
            "4.  ADD A CATEGORY",   "5.  ENLARGE A CATEGORY",      "6.  AMEND UNIT NAMES",
        };
        std::string out;
        int row = 8;
        for (std::string_view option : kOptions) out += console_.cursor(row++, 25) + std::string(option);
        // This text ends at column 46 and run() reads the answer at row 18, column 49, so the two
        // must be moved together.
        out += console_.cursor(18, 25) + "OPTION (1-6, E = END) ";
        console_.print(out);
        show_categories();
    }

    // The codes of the categories, one blank between them.
    std::string codes_in_use() const {
        std::string codes;
        for (int k = 1; k <= stock_.category_count(); ++k) codes += (k > 1 ? " " : "") + stock_.header().categories.code(k);
        return codes;
    }

    // The categories with their sizes, so the operator knows the codes.
    void show_categories() {
        std::string text = "CATEGORIES:";
        for (int k = 1; k <= stock_.category_count(); ++k) {
            std::string entry = " " + stock_.header().categories.code(k) + "(" +
                                std::to_string(stock_.header().categories.sizes[static_cast<std::size_t>(k - 1)]) + ")";
            // The list stops at the first entry that would pass column 80, so what is shown is an
            // unbroken run from the first category. With entries such as " AB(1200)", 9 characters
            // each after the 11 of the title, seven fit (74) and an eighth would make 83.
            if (text.size() + entry.size() > 80) break;
            text += entry;
        }
        console_.print(console_.cursor(kCategoriesRow, 1) + console_.clear_line_at(kCategoriesRow, 1) + text);
    }

    void message(std::string_view text) {
        // The message stays until the next call, so an empty text serves to wipe it. It starts at
        // column 10, which is why callers cut long texts to 70 characters: they then end at column
        // 79.
        console_.print(console_.clear_line_at(kMessageRow, kLabelColumn) + std::string(text));
    }

    std::string unit_name(int index) const {
        // Unit numbers count from 1 and the array from 0. A number outside the table gives an
        // empty name, so the list and the delete screen can still show a record holding one.
        if (index < 1 || index > kUnitCount) return "";
        return units_[static_cast<std::size_t>(index - 1)];
    }

    // --- items --------------------------------------------------------------

    void draw_item_labels() {
        std::string out;
        out += console_.cursor(kCodeRow, kLabelColumn) + "Stock Code";
        out += console_.cursor(kDescriptionRow, kLabelColumn) + "Description";
        out += console_.cursor(kUnitRow, kLabelColumn) + "Unit";
        out += console_.cursor(kPriceRow, kLabelColumn) + "Price";
        out += console_.cursor(kVatRow, kLabelColumn) + "VAT Code";
        out += console_.cursor(kQuantityRow, kLabelColumn) + "In Stock";
        console_.print(out);
        show_categories();
    }

    void show_item(const StockItem& item) {
        std::string out;
        out += console_.cursor(kDescriptionRow, kFieldColumn) + item.description;
        // The row is cleared beyond the number because the item is shown again after amendment,
        // and a shorter unit name would leave the end of the longer one standing.
        out += console_.cursor(kUnitRow, kFieldColumn) + right_aligned(item.unit_index, 2) +
               console_.clear_line_at(kUnitRow, kFieldColumn + 3) + "  " + unit_shown(unit_name(item.unit_index));
        out += console_.cursor(kPriceRow, kFieldColumn) + console_.money(item.selling_price);
        out += console_.cursor(kVatRow, kFieldColumn) + std::string(1, item.item_vat_code);
        out += console_.cursor(kQuantityRow, kFieldColumn) + quantity_text(item.qty_in_stock);
        console_.print(out);
    }

    static std::string quantity_text(double quantity) {
        // The sign follows the figure. Zero and above get a blank in its place, so the figures
        // keep their column whichever sign they have.
        return format_money(quantity) + (quantity < 0 ? "-" : " ");
    }

    // Blanks the values of the item rows, leaving their labels and the
    // message about the item before standing.
    void clear_item_fields() {
        std::string out;
        // This relies on the five field rows running from 9 to 13 without a gap. A field moved
        // outside them would keep the last item's value on the screen.
        for (int row = kDescriptionRow; row <= kQuantityRow; ++row) out += console_.clear_line_at(row, kFieldColumn);
        console_.print(out);
    }

    // The answer is the record number, not the code typed. Creating accepts free slots, since a
    // new item fills a record already reserved for its category; deleting refuses them. The read
    // made for that check is without a lock, so callers lock the record and read it again before
    // changing it.
    Answer<long> ask_stock_code(bool must_be_in_use) {
        return ask<long>(
            console_, {kCodeRow, kFieldColumn, 5},
            [&](const std::string& typed) {
                const std::optional<long> record = stock_.find(typed);
                if (!record) return Answer<long>::refuse();
                if (must_be_in_use && stock_.read_item(*record).unused()) return Answer<long>::refuse();
                return Answer<long>::accept(*record);
            },
            answer_options({kEndWord}));
    }

    void create_or_amend() {
        heading("CREATE OR AMEND AN ITEM");
        draw_item_labels();
        while (true) {
            clear_item_fields();
            show_categories();
            const Answer<long> code = ask_stock_code(false);
            if (code.ended()) return;
            edit_item(code.value);
        }
    }

    // Asks every field of the item; "C" anywhere leaves it as it was.
    void edit_item(long record) {
        // Locked before it is read, and held while the operator types, because write_item lays the
        // fields over these very bytes. Were the record read first, a change made in between would
        // be overwritten. Both outcomes reach the unlock at the end, and a new early return would
        // have to unlock too.
        stock_.lock_item(record);
        const Record as_read = stock_.read_record(record);
        StockItem item = StockItem::decode(as_read);
        const bool is_new = item.unused();
        // A slot freed by delete_items still holds the old item's unit, price, VAT code and
        // quantity, since only its description was replaced. These starting values keep them from
        // passing to the new item.
        if (is_new) {
            item.description = std::string(StockItem::kDescription.width, ' ');
            item.unit_index = 1;
            item.selling_price = 0;
            item.item_vat_code = '1';
            item.qty_in_stock = 0;
        }
        // Enter keeps the value shown, so a stored value outside the range is replaced before it
        // is shown; otherwise Enter would keep it. A unit of 0 becomes 1 and a blank VAT code
        // becomes '1'. The record itself changes only if the entry is completed.
        if (item.unit_index < 1 || item.unit_index > kUnitCount) item.unit_index = 1;
        if (item.item_vat_code < '1' || item.item_vat_code > '6') item.item_vat_code = '1';
        show_item(item);
        message(is_new ? "NEW ITEM" : "AMEND ITEM  (ENTER KEEPS WHAT IS SHOWN, C CANCELS)");
        if (ask_item_fields(item, is_new)) {
            Update update(files_);
            stock_.write_item(record, item, as_read);
            update.commit();
            message(is_new ? "ITEM CREATED" : "ITEM AMENDED");
        } else {
            message("NOTHING CHANGED");
        }
        stock_.unlock_item(record);
    }

    // Works on the caller's copy of the item and returns false as soon as a field is cancelled.
    // The fields answered until then are already changed in that copy, so the caller must drop it.
    // An answer that is neither cancelled nor has a value is Enter alone, and leaves the field as
    // it was.
    bool ask_item_fields(StockItem& item, bool is_new) {
        // Each field keeps, on Enter, the value it shows.
        const auto keeping = [](std::string shown) {
            AskOptions options = answer_options({kCancelWord}, true);
            options.shown = std::move(shown);
            return options;
        };
        // Enter alone is allowed here only when amending: a new item has nothing but blanks to
        // keep, so it must be given a description.
        AskOptions description_options = answer_options({kCancelWord}, !is_new);
        description_options.shown = item.description;
        const Answer<std::string> description = ask<std::string>(
            console_, {kDescriptionRow, kFieldColumn, 30},
            [](const std::string& typed) {
                // "UNUSED" at the start of the description is the mark of a free slot, so an item
                // called "UNUSED PAINT" could be taken for one.
                if (typed.empty() || typed.starts_with("UNUSED")) return Answer<std::string>::refuse();
                return Answer<std::string>::accept(typed);
            },
            description_options);
        if (description.cancelled()) return false;
        if (description.has_value()) item.description = left_aligned(description.value, 30);
        // Printed again at its full 30 characters, to cover whatever the typing left in the field.
        console_.print_at(kDescriptionRow, kFieldColumn, item.description);

        const Answer<int> unit = ask<int>(
            console_, {kUnitRow, kFieldColumn, 2},
            [&](const std::string& typed) {
                const std::optional<int> n = typed_whole_number(typed, 1, kUnitCount);
                // Unit names starting with "UNUSED" are spare places in the table and cannot be
                // chosen for an item.
                if (!n || unit_name(*n).starts_with("UNUSED")) return Answer<int>::refuse();
                return Answer<int>::accept(*n);
            },
            keeping(right_aligned(item.unit_index, 2)));
        if (unit.cancelled()) return false;
        if (unit.has_value()) item.unit_index = unit.value;

        const Answer<double> price = ask<double>(
            console_, {kPriceRow, kFieldColumn, 10},
            [](const std::string& typed) {
                const AmountCheck check = check_amount(typed);
                // A price of zero is accepted, and so is the largest price itself; only values
                // below zero or above the limit are refused.
                if (!check.valid || check.value < 0 || check.value > kLargestStockPrice) return Answer<double>::refuse();
                return Answer<double>::accept(check.value);
            },
            keeping(format_money(item.selling_price)));
        if (price.cancelled()) return false;
        if (price.has_value()) item.selling_price = price.value;

        const Answer<char> vat = ask<char>(
            console_, {kVatRow, kFieldColumn, 1},
            [](const std::string& typed) {
                if (typed.size() != 1 || typed[0] < '1' || typed[0] > '6') return Answer<char>::refuse();
                return Answer<char>::accept(typed[0]);
            },
            keeping(std::string(1, item.item_vat_code)));
        if (vat.cancelled()) return false;
        if (vat.has_value()) item.item_vat_code = vat.value;

        const Answer<double> quantity = ask<double>(
            console_, {kQuantityRow, kFieldColumn, 10},
            [](const std::string& typed) {
                const std::optional<double> n = typed_number(typed);
                // Unlike the price, the quantity may be below zero, down to the same limit as
                // above it.
                if (!n || *n > kLargestStockQuantity || *n < -kLargestStockQuantity) return Answer<double>::refuse();
                return Answer<double>::accept(*n);
            },
            keeping(quantity_text(item.qty_in_stock)));
        if (quantity.cancelled()) return false;
        if (quantity.has_value()) item.qty_in_stock = round_money(quantity.value);
        // Shows the item as it will be written. The unit's name in particular was not redrawn when
        // a new unit number was typed.
        show_item(item);
        return true;
    }

    // Deleting frees the record in its place and moves nothing. A stock code is the category and
    // the position within it, so after A2 is deleted A3 is still A3, and A2 can be given to a new
    // item.
    void delete_items() {
        heading("DELETE AN ITEM");
        draw_item_labels();
        while (true) {
            clear_item_fields();
            show_categories();
            const Answer<long> code = ask_stock_code(true);
            if (code.ended()) return;
            const long record = code.value;
            stock_.lock_item(record);
            const Record as_read = stock_.read_record(record);
            StockItem item = StockItem::decode(as_read);
            show_item(item);
            message("DELETE THIS ITEM (Y/N)? ");
            // The question is 24 characters long, so the answer is read right after it, at column
            // 34.
            const Answer<bool> sure = ask<bool>(console_, {kMessageRow, kLabelColumn + 24, 1},
                                                [](const std::string& typed) {
                                                    if (typed == "Y") return Answer<bool>::accept(true);
                                                    // Enter alone counts as no, so an item is deleted
                                                    // only on a typed "Y".
                                                    if (typed == "N" || typed.empty()) return Answer<bool>::accept(false);
                                                    return Answer<bool>::refuse();
                                                });
            if (sure.value) {
                // Only the description changes; the other fields go back as they were read.
                item.description = left_aligned("UNUSED", StockItem::kDescription.width);
                Update update(files_);
                stock_.write_item(record, item, as_read);
                update.commit();
                message("ITEM DELETED");
            } else {
                message("NOTHING CHANGED");
            }
            stock_.unlock_item(record);
        }
    }

    void list_items() {
        heading("STOCK LIST");
        std::string out = console_.cursor(7, 1) +
                          "CODE   DESCRIPTION                    UNIT        PRICE VAT    IN STOCK";
        out += console_.cursor(8, 1) + std::string(80, '-');
        console_.print(out);
        int row = 9;
        for (int k = 1; k <= stock_.category_count(); ++k) {
            const int size = stock_.header().categories.sizes[static_cast<std::size_t>(k - 1)];
            for (int n = 1; n <= size; ++n) {
                // The record is worked out from category and position, so the list runs in the
                // order of the table, free slots skipped. Items are read without a lock, as
                // nothing is written back.
                const long record = stock_record_number(stock_.header().categories, k, n);
                const StockItem item = stock_.read_item(record);
                if (item.unused()) continue;
                // Tested only when another item in use is waiting to be shown. Twelve items fill
                // rows 9 to 20 and bring row to 21; if there is no thirteenth, the list goes
                // straight to its end without offering an empty page.
                if (row == 9 + kListRows) {
                    if (!next_page()) return;
                    row = 9;
                }
                const std::string code = stock_.header().categories.code(k) + std::to_string(n);
                // The widths here must agree with the heading line: code in columns 1 to 7,
                // description from 8, unit from 39.
                std::string line = console_.cursor(row, 1) + left_aligned(code, 7) + item.description + " " +
                                   left_aligned(unit_shown(unit_name(item.unit_index)), 6) + " " +
                                   console_.money(item.selling_price) + "  " + std::string(1, item.item_vat_code) +
                                   " " + quantity_text(item.qty_in_stock);
                console_.print(line);
                ++row;
            }
        }
        console_.print_at(23, 20, "END OF LIST - PRESS ANY KEY TO CONTINUE");
        console_.read_key();
    }

    bool next_page() {
        console_.print_at(23, 20, "PRESS ANY KEY FOR MORE, E TO END ");
        const int key = console_.read_key();
        // Clearing from row 9 down removes the items and the prompt on row 23 but leaves the
        // column headings, which are printed only once.
        console_.print(console_.clear_below(9, 1));
        return key != 'E';
    }

    // --- categories ---------------------------------------------------------

    std::vector<StockCategoryPlan> current_plan() const {
        // A new layout starts from the table as it stands, because relay_stock_file requires the
        // file's own categories first, in their order and none smaller than before. Callers only
        // append to this plan or add to a size.
        std::vector<StockCategoryPlan> plan;
        for (int k = 1; k <= stock_.category_count(); ++k) {
            plan.push_back({stock_.header().categories.code(k),
                            stock_.header().categories.sizes[static_cast<std::size_t>(k - 1)]});
        }
        return plan;
    }

    // The three records before the items count too: categories of 100 and 250 items take 353
    // records, leaving 32767 - 353 = 32414.
    long room_left() const { return kMostStockRecords - stock_records_for(current_plan()); }

    // The number asked for is of records to be added, for a new category and an enlarged one
    // alike, so both are held to the same room. The refusal tells the operator how much there is.
    Answer<int> ask_item_count(int row) {
        return ask<int>(
            console_, {row, kFieldColumn, 5},
            [&](const std::string& typed) {
                const std::optional<int> n = typed_whole_number(typed, 1, 32767);
                if (!n) return Answer<int>::refuse();
                if (*n > room_left()) {
                    message("THE STOCK FILE HAS ROOM FOR " + std::to_string(room_left()) + " MORE ITEMS");
                    return Answer<int>::refuse();
                }
                return Answer<int>::accept(*n);
            },
            answer_options({kCancelWord}));
    }

    void add_category() {
        heading("ADD A CATEGORY");
        show_categories();
        // A new category needs both a free place in the table and room for at least one item, the
        // smallest size ask_item_count accepts. Without either, no answer could succeed, so none
        // is asked for.
        if (stock_.category_count() >= kStockCategorySlots || room_left() < 1) {
            message("NO ROOM FOR ANOTHER CATEGORY - PRESS ANY KEY");
            console_.bell();
            console_.read_key();
            return;
        }
        console_.print(console_.cursor(kCodeRow, kLabelColumn) + "Category" +
                       console_.cursor(kCodeRow, kShowColumn) + "(1 OR 2 LETTERS A-Z, ENTER ALONE TO LEAVE)" +
                       console_.cursor(kCodeRow + 1, kLabelColumn) + "No. of Items");
        // Every letter is a category code, "C" too: Enter alone leaves.
        const Answer<std::string> code = ask<std::string>(
            console_, {kCodeRow, kFieldColumn, 2},
            [&](const std::string& typed) {
                if (typed.empty()) return Answer<std::string>::cancel();
                if (!is_category_code(typed)) {
                    message(("A NEW CATEGORY IS ONE OR TWO LETTERS A-Z; IN USE: " + codes_in_use()).substr(0, 70));
                    return Answer<std::string>::refuse();
                }
                // Stock codes find their category by this code, so two categories may not share
                // one.
                if (stock_.category_of(typed) != 0) {
                    message("CATEGORY " + typed + " IS ALREADY IN USE");
                    return Answer<std::string>::refuse();
                }
                return Answer<std::string>::accept(typed);
            });
        if (code.cancelled()) return;
        message("");   // a refusal's message is over once a code is taken
        const Answer<int> size = ask_item_count(kCodeRow + 1);
        if (size.cancelled()) return;
        std::vector<StockCategoryPlan> plan = current_plan();
        // Added at the end, so the existing categories keep their places. Until lay_out is called
        // nothing has been written, and leaving at either question changes nothing.
        plan.push_back({code.value, size.value});
        lay_out(plan);
    }

    void enlarge_category() {
        heading("ENLARGE A CATEGORY");
        show_categories();
        if (room_left() < 1) {
            message("THE STOCK FILE IS FULL - PRESS ANY KEY");
            console_.bell();
            console_.read_key();
            return;
        }
        console_.print(console_.cursor(kCodeRow, kLabelColumn) + "Category" +
                       console_.cursor(kCodeRow, kShowColumn) + "(ONE IN USE, ENTER ALONE TO LEAVE)" +
                       console_.cursor(kCodeRow + 1, kLabelColumn) + "Extra Items");
        const Answer<int> category = ask<int>(
            console_, {kCodeRow, kFieldColumn, 2},
            [&](const std::string& typed) {
                if (typed.empty()) return Answer<int>::cancel();
                // The answer is the category's position in the table, counted from 1; 0 stands for
                // a code that is malformed or not in use.
                const int k = is_category_code(typed) ? stock_.category_of(typed) : 0;
                if (k == 0) {
                    message(("THE CATEGORIES IN USE ARE " + codes_in_use()).substr(0, 70));
                    return Answer<int>::refuse();
                }
                message("");
                return Answer<int>::accept(k);
            });
        if (category.cancelled()) return;
        const Answer<int> extra = ask_item_count(kCodeRow + 1);
        if (extra.cancelled()) return;
        std::vector<StockCategoryPlan> plan = current_plan();
        // Adding 50 to the second category, of 250 items, makes plan[1] 300. The categories after
        // it then start 50 records later, but their stock codes stay the same, since these count
        // within the category.
        plan[static_cast<std::size_t>(category.value - 1)].size += extra.value;
        lay_out(plan);
    }

    // The file is replaced whole, in one update, and its header read again.
    void lay_out(const std::vector<StockCategoryPlan>& plan) {
        message("LAYING OUT THE STOCK FILE - PLEASE WAIT");
        relay_stock_file(files_, console_.station().drives, kStockFile, stock_.dos_name(), plan);
        // The header must be read again before any other use. With the old sizes, stock codes
        // would lead to the wrong records in the new layout, and room_left would be too large.
        stock_.reload_header();
        show_categories();
        message("STOCK FILE LAID OUT - PRESS ANY KEY");
        console_.read_key();
    }

    // --- units --------------------------------------------------------------

    static Spot unit_spot(int unit) {
        // Units 1 to 15 stand in the left column and 16 to 30 in the right, on rows 7 to 21. Unit
        // 17 gives (17 - 1) % 15 = 1, so row 8, column 50.
        const int row = 7 + (unit - 1) % 15;
        const int column = unit <= 15 ? 10 : 50;
        return {row, column, 10};
    }

    void amend_units() {
        heading("AMEND UNIT NAMES");
        std::string out;
        for (int unit = 1; unit <= kUnitCount; ++unit) {
            const Spot spot = unit_spot(unit);
            out += console_.cursor(spot.row, spot.column - 4) + right_aligned(unit, 2) + "  " + unit_name(unit);
        }
        out += console_.cursor(23, 20) + "UNIT NO. (1-30, E = END) ";
        console_.print(out);
        // Kept to tell at the end whether anything changed. A name altered and then typed back as
        // it was counts as no change.
        const UnitNames before = units_;
        while (true) {
            const Answer<int> unit = ask<int>(
                console_, {23, 45, 2},
                [](const std::string& typed) {
                    const std::optional<int> n = typed_whole_number(typed, 1, kUnitCount);
                    return n ? Answer<int>::accept(*n) : Answer<int>::refuse();
                },
                answer_options({kEndWord}));
            if (unit.ended()) break;
            const Spot spot = unit_spot(unit.value);
            const Answer<std::string> name = ask<std::string>(
                console_, spot,
                [](const std::string& typed) {
                    return typed.empty() ? Answer<std::string>::refuse() : Answer<std::string>::accept(typed);
                },
                answer_options({}, true));
            std::string& stored = units_[static_cast<std::size_t>(unit.value - 1)];
            if (name.has_value()) stored = name.value;
            // Padded to the field's 10 characters to cover the typing; after Enter alone it puts
            // the old name back.
            console_.print(console_.cursor(spot.row, spot.column) + left_aligned(stored, 10));
        }
        // The names go to the file together, once, when the operator ends the job. Until then the
        // changes are only in units_.
        if (units_ != before) replace_units(files_, units_name_, units_);
    }

    Console& console_;
    // Must stay declared before stock_, which is built with a reference to it: members are
    // initialised in the order of their declaration.
    FileAccess files_;
    StockFile stock_;
    std::string units_name_;   // DOS name
    UnitNames units_;
};

}  // namespace

std::string stock_maintenance(Station& station) {
    return started(station, [&](Console& console) {
        // The object lives only for this statement, so it is gone before the next program's name
        // is returned.
        StockMaintenance(console).run();
        // Back to the menu it was started from: the integrated menu offers it
        // as well as the sales ledger menu.
        return std::string(station.notes.chained_from == chain::kIntegratedMenu ? chain::kIntegratedMenu
                                                                                 : chain::kLedgerMenu);
    });
}

}  // namespace daybook
