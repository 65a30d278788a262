#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/search_host.h"
#include "document/search_pattern.h"
#include "document/search_text.h"
#include "forms/services.h"

namespace tessalin::document {

enum class SearchKind { FindNext, Replace, ReplaceAll };

// A request of the find/replace dialog, with its texts as typed.
struct SearchRequest {
    SearchKind kind = SearchKind::FindNext;
    std::u16string findText;
    std::u16string replaceText;
    SearchOptions options;
};

// Finding and replacing in the main window's document: opening the dialog, where each request starts,
// the replacements and the two closing messages. Owned by the main window, which forwards its Search
// commands and the dialog's requests here.
//
// With the regular expression option the find text is a pattern and the replacement may name its groups;
// both are taken as typed, since blanks belong to a pattern. Each request starts where a plain one would.
// A pattern that does not compile, or whose search is stopped, is reported in the dialog and changes
// nothing. After an empty match, the next request from the caret it left moves on instead of finding the
// same empty match again.
class FindReplace {
public:
    FindReplace(SearchHost& host, forms::MessageBox& messages) : host(host), messages(messages) {}

    // Search > "&Find" (find mode), Search > "Find and &Replace" and its picture button (replace mode).
    void open(SearchMode mode);
    // Find Next, Replace or Replace All.
    void request(const SearchRequest& request);
    // Replaces every match from the top as one edit, then closes the dialog and reports.
    void ReplaceAll(std::u16string_view findText, std::u16string_view replaceText, SearchOptions options);

    // Whether a search started with nothing selected begins at the top rather than at the caret.
    bool searchFromTop() const { return fromTop; }

    static constexpr std::string_view messageCaption = "Find";
    static constexpr std::string_view nothingMoreText = "Search has completed, Thats all folks";
    static constexpr std::string_view replacedAllText = "Search has completed";

private:
    void requestPattern(const SearchRequest& request);
    // The compiled pattern, kept while the find text and the options stay the same.
    const SearchPattern& patternFor(std::u16string_view findText, SearchOptions options);
    void replacedAll();
    void report(std::string_view text);

    SearchHost& host;
    forms::MessageBox& messages;
    bool fromTop = false;
    std::unique_ptr<SearchPattern> pattern;
    std::u16string patternText;
    SearchOptions patternOptions;
    std::optional<long> emptyMatchLeftAt;  // the caret an empty match (found or replaced) left
};

}  // namespace tessalin::document
