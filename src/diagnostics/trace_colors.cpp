// Source colouring on the trace screen: keywords, built-ins, strings,
// comments and brackets by nesting depth.
#include <cstring>
#include <string_view>

#include "diagnostics/trace_screen.h"
#include "handoff/vocabulary.h"
#include "terminal/screen.h"

namespace {

enum char_kind : unsigned char { OTHER, LETTER, DIGIT, BRACKET, QUOTE, SPACE, DASH, END };
// Indexed by an unsigned byte, so 256 entries cover any character; init_class must fill it before
// the first lookup.
unsigned char char_class[256];
bool classes_ready = false;

constexpr int BRACKET_COLOR[] = {0, 11, 15, 12, 9, 14, 10};
constexpr int MAX_BRACKET_DEPTH = 6;
constexpr int KEYWORD_COLOR = 4;
constexpr int PREDEFINED_COLOR = 5;
constexpr int COMMENT_COLOR = 1;
// Caps the characters coloured per line and sizes the buffers in DisplayColorLine; text beyond it
// is not drawn there.
constexpr int MAX_COLORED = 199;

// Keeps the first argument of each vocabulary entry, so both name tables follow the vocabulary
// lists.
#define OSTRUNE_ENGLISH_NAME(en, ...) en,
constexpr const char *english_keywords[] = {OSTRUNE_KEYWORDS(OSTRUNE_ENGLISH_NAME)};
constexpr const char *english_builtins[] = {OSTRUNE_BUILTINS(OSTRUNE_ENGLISH_NAME)};
#undef OSTRUNE_ENGLISH_NAME

// The word is a slice of the line with no terminator, hence the length. Testing name[n] for 0
// demands a whole match: "en" with n = 2 matches the first two letters of "end" but is refused
// because name[2] is 'd'.
template <size_t N>
bool word_in(const char *word, size_t n, const char *const (&names)[N]) {
    for (const char *name : names)
        if (strncmp(name, word, n) == 0 && name[n] == 0) return true;
    return false;
}

// `keyword`: the English keywords; `predefined`: the English built-ins
// except find_from and match_from.
int word_color(const char *word, size_t n) {
    if (word_in(word, n, english_keywords)) return KEYWORD_COLOR;
    std::string_view name(word, n);
    if (word_in(word, n, english_builtins) && name != "find_from" && name != "match_from")
        return PREDEFINED_COLOR;
    return 0;
}

}  // namespace

// Bytes not set below stay OTHER, including those from 128 up, so they end a word and get colour
// 0.
void init_class() {
    for (int c = 0; c < 256; c++) char_class[c] = OTHER;
    for (int c = 'a'; c <= 'z'; c++) char_class[c] = LETTER;
    for (int c = 'A'; c <= 'Z'; c++) char_class[c] = LETTER;
    char_class['_'] = LETTER;
    for (int c = '0'; c <= '9'; c++) char_class[c] = DIGIT;
    for (const char *b = "()[]{}"; *b; b++) char_class[(unsigned char)*b] = BRACKET;
    char_class['\''] = QUOTE;
    char_class['"'] = QUOTE;
    char_class[' '] = SPACE;
    char_class['\t'] = SPACE;
    char_class['\n'] = SPACE;
    char_class['-'] = DASH;
    char_class[0] = END;
    classes_ready = true;
}

int color_line_classes(const char *text, int string_color, unsigned char *colors, int size) {
    if (!classes_ready) init_class();
    const unsigned char *t = (const unsigned char *)text;
    int n = 0;
    while (n < size && n < MAX_COLORED && t[n]) n++;
    // The first opening bracket raises this to 0. A closing bracket is coloured before the depth
    // drops, so pairs match: in "[(x)]" the colours are 0, 11, 11 and 0 for the brackets.
    int depth = -1;
    int run_color = 0;
    for (int i = 0; i < n;) {
        switch (char_class[t[i]]) {
        case SPACE:
            // A space inherits the preceding colour, which lets DisplayColorLine draw it in the
            // same run.
            colors[i++] = (unsigned char)run_color;
            break;
        case LETTER: {
            int j = i + 1;
            while (j < n && (char_class[t[j]] == LETTER || char_class[t[j]] == DIGIT)) j++;
            run_color = word_color(text + i, (size_t)(j - i));
            for (; i < j; i++) colors[i] = (unsigned char)run_color;
            break;
        }
        // Consumes the whole string here, so dashes, brackets and words inside it are never
        // classified. An unclosed string runs to the end of the line.
        case QUOTE: {
            unsigned char quote = t[i];
            run_color = string_color;
            colors[i++] = (unsigned char)run_color;
            while (i < n) {
                // A backslash takes the next character with it, so \" does not close the string;
                // the bound keeps colors[i + 1] inside the n entries.
                bool escaped = t[i] == '\\' && i + 1 < n;
                colors[i] = (unsigned char)run_color;
                if (escaped) {
                    colors[i + 1] = (unsigned char)run_color;
                    i += 2;
                    continue;
                }
                if (t[i++] == quote) break;
            }
            break;
        }
        case DASH:
            if (i + 1 < n && t[i + 1] == '-') {
                run_color = COMMENT_COLOR;
                for (; i < n; i++) colors[i] = (unsigned char)run_color;
            } else {
                run_color = 0;
                colors[i++] = 0;
            }
            break;
        case BRACKET: {
            bool opening = t[i] == '(' || t[i] == '[' || t[i] == '{';
            if (opening) depth++;
            run_color = depth >= 0 && depth <= MAX_BRACKET_DEPTH ? BRACKET_COLOR[depth] : 0;
            colors[i++] = (unsigned char)run_color;
            if (!opening) depth--;
            break;
        }
        default:
            run_color = 0;
            colors[i++] = 0;
            break;
        }
    }
    return n;
}

void DisplayColorLine(const char *text, int string_color) {
    unsigned char colors[MAX_COLORED];
    int n = color_line_classes(text, string_color, colors, MAX_COLORED);
    char run[MAX_COLORED + 1];
    // Each pass outputs one stretch of equal colour: colours 4 4 4 0 0 give two writes, of 3 and 2
    // characters.
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && colors[j] == colors[i]) j++;
        memcpy(run, text + i, (size_t)(j - i));
        run[j - i] = 0;
        SetTColor(set_text_color(colors[i]));
        screen_output(nullptr, run);
        i = j;
    }
}
