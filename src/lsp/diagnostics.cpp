// The diagnostics published for a document, with their ranges in the editor's text.
#include "lsp/language_features.h"

#include <algorithm>

#include "lsp/feature_support.h"
#include "values/utf8.h"

using nlohmann::json;

json Diagnostics(const program_model &model, const std::string &path) {
    json list = json::array();
    int own = model.file_of_path(path);
    for (const fe::compile_diagnostic &d : model.diagnostics) {
        // An included file shows only its own; its program shows them all.
        if (d.file_no != own && model.main_path != path) continue;
        json item = {{"severity", d.error ? 1 : 2}, {"source", "ostrune"}, {"message", ShownText(d.message)}};
        if (d.file_no == own && own > 0) {
            const source_text &text = model.files[(size_t)own].text;
            // Under the word the compiler stopped in (it had read its last
            // byte), or the last word before the end of the line.
            std::string line = text.editor_sees_bytes ? utf8::from_cp866(text.line(d.line)) : std::string(text.line(d.line));
            size_t b = ByteOfEditorColumn(line, EditorColumn(text, d.line, d.column - 1));
            if (b >= line.size()) {
                b = line.size();
                while (b > 0 && (line[b - 1] == ' ' || line[b - 1] == '\t')) b--;
                if (b > 0) b = previous_character(line, b);
            }
            size_t begin = b, end = b;
            int n = 0;
            if (b < line.size() && is_name_character(character_at(line, b, &n)))
                name_around(line, b, true, begin, end);
            else if (b < line.size())
                end = b + (size_t)n;
            item["range"] = {{"start", position_json(d.line - 1, Utf16Length(std::string_view(line).substr(0, begin)))},
                             {"end", position_json(d.line - 1, Utf16Length(std::string_view(line).substr(0, end)))}};
        } else {
            // In an included file: shown on the first line, with where it is.
            std::string where = d.file_no > 0 && (size_t)d.file_no < model.files.size()
                                    ? model.files[(size_t)d.file_no].path
                                    : std::string("?");
            item["message"] = where + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                              item["message"].get<std::string>();
            item["range"] = {{"start", position_json(0, 0)}, {"end", position_json(0, 0)}};
            if (d.file_no > 0 && (size_t)d.file_no < model.files.size())
                item["relatedInformation"] = json::array(
                    {{{"location", location_json(model, d.file_no, d.line, d.column - 1, 1)}, {"message", "here"}}});
        }
        list.push_back(item);
    }
    return list;
}
