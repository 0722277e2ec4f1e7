// libFuzzer target: compiling arbitrary bytes as a main file, in-process,
// many compilations in one process as the IL lister does them (a compile
// error unwinds to the phase routine and writes its report into a scratch
// directory). Run with the dictionary of both languages' keywords
// (keywords.dict, made from the keyword table at build time).
//
// Besides the sanitizers' findings it checks that every input compiles or
// gets a compile error with its report, and that compiling the same text
// again gives the same result: nothing of one compilation leaks into the next.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/il_listing.h"
#include "fuzz_support.h"

namespace {

// A report names the compilation's own scratch directory (ostrune_il_ and
// six random characters), which differs every time.
std::string without_scratch_names(std::string text) {
    const std::string_view stem = "ostrune_il_";
    for (size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + stem.size()))
        text.replace(at + stem.size(), std::min<size_t>(6, text.size() - at - stem.size()), "XXXXXX");
    return text;
}

std::string shown(const char *which, const il_result &r) {
    return std::string(which) + ": status " + std::to_string(r.status) + "\n--- ex.err\n" + r.ex_err +
           "--- warnings\n" + r.warnings + "--- listing\n" + r.listing;
}

// An include of a device or of the system's live files could read forever
// or block; such names are the user's business, not the compiler's.
bool names_live_files(std::string_view text) {
    for (std::string_view place : {"dev/", "proc/", "sys/", "fd/"})
        if (text.find(place) != std::string_view::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    start_fuzz_process();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view source((const char *)data, size);
    if (names_live_files(source)) return 0;

    il_result first = il_compile(source);
    if (first.status != 0 && first.status != 1) finding("the compilation could not be set up");
    if (first.status == 1 && first.ex_err.empty()) finding("a compile error left no report");
    if (first.status == 0 && first.listing.empty()) finding("a compiled program has no listing");

    il_result again = il_compile(source);
    if (again.status != first.status || again.listing != first.listing || again.warnings != first.warnings ||
        without_scratch_names(again.ex_err) != without_scratch_names(first.ex_err))
        finding("the same text compiled twice gave two results", shown("first", first) + shown("again", again));
    return 0;
}
