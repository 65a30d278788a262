#include "document/find_replace.h"

namespace tessalin::document {

void FindReplace::open(SearchMode mode) {
    const TextRange selection = host.editorSelection();
    if (selection.end > selection.start) {
        const std::u16string_view text = host.editorText();
        host.setDialogFindText(text.substr(static_cast<std::size_t>(selection.start),
                                           static_cast<std::size_t>(selection.end - selection.start)));
    }
    host.showDialog(mode);
    fromTop = true;
}

void FindReplace::request(const SearchRequest& request) {
    const std::u16string_view findText = trimSearchText(request.findText);
    const std::u16string_view replaceText = trimSearchText(request.replaceText);
    if (request.kind == SearchKind::ReplaceAll) {
        ReplaceAll(findText, replaceText, request.options);
        return;
    }
    // Find Next moves on from the start of the selected match, so overlapping matches are found one by
    // one; Replace starts at the selection itself, so the match it selected is the one it replaces.
    const TextRange selection = host.editorSelection();
    long start = 0;
    if (selection.end > selection.start) {
        start = request.kind == SearchKind::Replace ? selection.start : selection.start + 1;
    } else if (!fromTop) {
        start = selection.start;
    }
    const std::optional<TextRange> found = findForward(host.editorText(), findText, start, request.options);
    if (!found) {
        host.hideDialog();
        report(nothingMoreText);
        return;
    }
    host.selectInEditor(*found);
    if (request.kind == SearchKind::Replace) {
        host.replaceSelection(replaceText);
    }
}

void FindReplace::ReplaceAll(std::u16string_view findText, std::u16string_view replaceText, SearchOptions options) {
    const std::vector<TextRange> ranges = replacementRanges(host.editorText(), findText, replaceText, options);
    if (!ranges.empty()) {
        host.replaceRanges(ranges, replaceText);
    }
    host.hideDialog();
    report(replacedAllText);
    fromTop = false;
}

void FindReplace::report(std::string_view text) {
    messages.show(messageCaption, text, forms::MessageIcon::Information, forms::MessageButtons::Ok);
}

}  // namespace tessalin::document
