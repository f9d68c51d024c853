// The one field editor: underscores for the field, typed characters in
// highlight, rub-out, Escape to start again, the bell for anything refused.
#include "platform/terminal.h"
#include "ui/console.h"

namespace daybook {

namespace {
// Only the first byte of the configured string is compared, as unsigned so that a byte above 127
// does not turn negative. An empty string matches no key.
bool is_key(int key, const std::string& key_string) {
    return !key_string.empty() && key == static_cast<unsigned char>(key_string[0]);
}
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
}  // namespace

std::string Console::field_entry(int width, bool keep_on_enter) {
    const CommonArea& c = common();
    const std::string& left = c.cursor_left_string;
    // The key read ahead under keep_on_enter, kept so that the editing loop below handles it as
    // the first key of the field.
    std::optional<int> held_key;
    while (true) {   // each pass draws a fresh, empty field
        print(bold_on());
        int count = 0;
        std::string buffer(static_cast<std::size_t>(width), ' ');
        // The first key is read before the underscores are drawn, because drawing them would wipe
        // out the value that Enter is to leave standing.
        if (keep_on_enter) {
            int key = read_key();
            if (key == kKeyEnter) {
                print(bold_off());
                return "";
            }
            held_key = key;
        }
        print(std::string(static_cast<std::size_t>(width), '_') + repeated(left, width));
        // The old value is now overwritten, so after an Escape there is nothing left to keep and
        // Enter ends an empty field in the ordinary way.
        keep_on_enter = false;
        bool restart = false;
        while (!restart) {
            int key = held_key ? *held_key : read_key();
            held_key.reset();
            if (key <= 31) {
                if (key == kKeyEnter) {
                    // Blanks replace the underscores not typed over: 3 characters in a field of 8
                    // leave 5 to blank. The result holds just the 3, without padding.
                    print(std::string(static_cast<std::size_t>(width - count), ' ') + bold_off());
                    return buffer.substr(0, static_cast<std::size_t>(count));
                } else if (is_key(key, c.rubout_key)) {
                    if (count == 0) {
                        bell();
                    } else {
                        buffer[static_cast<std::size_t>(count - 1)] = ' ';
                        --count;
                        // Step back onto the character, overwrite it, then step back again, since
                        // writing the underscore moved the cursor on.
                        print(left + "_" + left);
                    }
                } else if (is_key(key, c.escape_string)) {
                    // The cursor returns to the start of the field, so the next pass draws over
                    // the same place with a new buffer and count.
                    print(repeated(left, count));
                    restart = true;
                } else {
                    bell();
                }
            } else if (key > 122) {
                bell();
            } else if (count == width) {
                // A full field does not end by itself: further characters are refused until Enter,
                // rub-out or Escape.
                bell();
            } else {
                print(std::string(1, static_cast<char>(key)));
                buffer[static_cast<std::size_t>(count)] = static_cast<char>(key);
                ++count;
            }
        }
    }
}

}  // namespace daybook
