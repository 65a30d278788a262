/*
 * Carries out the find/replace dialog's requests against the editor through the SearchHost. Plain
 * requests trim their texts and search with findForward or replacementRanges; pattern requests go
 * through a SearchPattern that is kept between requests. Where a Find Next or Replace starts
 * depends on the editor selection and the fromTop flag, and, for patterns, on the caret an empty
 * match left. Opening the dialog sets fromTop and a finished Replace All clears it, so later
 * searches with nothing selected start at the caret.
 */
#include "document/find_replace.h"

namespace tessalin::document {

void FindReplace::open(SearchMode mode) {
    const TextRange selection = host.editorSelection();
    // Only a non-empty selection is copied into the dialog as the find text; with just a caret the
    // find text is not set here.
    if (selection.end > selection.start) {
        const std::u16string_view text = host.editorText();
        host.setDialogFindText(text.substr(static_cast<std::size_t>(selection.start),
                                           static_cast<std::size_t>(selection.end - selection.start)));
    }
    host.showDialog(mode);
    fromTop = true;
}

void FindReplace::request(const SearchRequest& request) {
    // An empty find text takes the plain path even with the regular expression option, so an empty
    // pattern is never compiled.
    if (request.options.regularExpression && !request.findText.empty()) {
        requestPattern(request);
        return;
    }
    // Plain texts are trimmed before use, unlike pattern texts, which requestPattern passes on as
    // typed.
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
        // With 10..13 selected, Find Next starts at 11 and Replace starts at 10.
        start = request.kind == SearchKind::Replace ? selection.start : selection.start + 1;
    } else if (!fromTop) {
        start = selection.start;
    }
    const std::optional<TextRange> found = findForward(host.editorText(), findText, start, request.options);
    if (!found) {
        // The dialog is closed before the message appears, and the selection stays as it was.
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
    // The closing message is shown and fromTop is cleared even when there was nothing to replace.
    replacedAll();
}

void FindReplace::replacedAll() {
    host.hideDialog();
    report(replacedAllText);
    fromTop = false;
}

const SearchPattern& FindReplace::patternFor(std::u16string_view findText, SearchOptions options) {
    // The pattern is recompiled whenever either the text or the options differ from those it was
    // built with.
    if (!pattern || patternText != findText || !(patternOptions == options)) {
        pattern = std::make_unique<SearchPattern>(findText, options);
        patternText = findText;
        patternOptions = options;
    }
    return *pattern;
}

void FindReplace::requestPattern(const SearchRequest& request) {
    // Clears the problem left by an earlier request, so a stale message does not outlive a pattern
    // that now compiles.
    host.showPatternProblem(std::nullopt);
    const SearchPattern& compiled = patternFor(request.findText, request.options);
    if (compiled.compileProblem()) {
        host.showPatternProblem(compiled.compileProblem());
        return;
    }
    if (request.kind == SearchKind::ReplaceAll) {
        const SearchPattern::Replacements replacements = compiled.replaceAll(host.editorText(), request.replaceText);
        if (replacements.stopped) {
            host.showPatternProblem(replacements.stopped);
            return;
        }
        if (!replacements.ranges.empty()) {
            host.replaceRanges(replacements.ranges, replacements.texts);
        }
        // After the whole text has been rewritten, the caret an empty match left no longer points
        // at that match.
        emptyMatchLeftAt.reset();
        replacedAll();
        return;
    }
    const TextRange selection = host.editorSelection();
    long start = 0;
    bool movingOn = false;
    if (selection.end > selection.start) {
        start = request.kind == SearchKind::Replace ? selection.start : selection.start + 1;
    } else if (emptyMatchLeftAt == selection.start) {
        start = selection.start;
        movingOn = true;
    } else if (!fromTop) {
        start = selection.start;
    }
    // The caret is remembered for one request only; it is set again below only when this request
    // also ends on an empty match.
    emptyMatchLeftAt.reset();
    const std::u16string_view text = host.editorText();
    const SearchPattern::Found found = compiled.find(text, start, movingOn);
    if (found.stopped) {
        host.showPatternProblem(found.stopped);
        return;
    }
    if (!found.match) {
        host.hideDialog();
        report(nothingMoreText);
        return;
    }
    const TextRange range = found.match->range;
    if (request.kind != SearchKind::Replace) {
        host.selectInEditor(range);
        if (range.start == range.end) {
            emptyMatchLeftAt = range.start;
        }
        return;
    }
    // Expanded before the edit, while the text the match points into is still the editor's.
    const std::u16string with = compiled.expand(request.replaceText, text, *found.match);
    host.selectInEditor(range);
    host.replaceSelection(with);
    if (range.start == range.end) {
        // Replacing an empty match at 5 with "ab" leaves the caret at 7. That is recorded so that
        // the next request from 7 moves on.
        emptyMatchLeftAt = range.start + static_cast<long>(with.size());
    }
}

void FindReplace::report(std::string_view text) {
    messages.show(messageCaption, text, forms::MessageIcon::Information, forms::MessageButtons::Ok);
}

}  // namespace tessalin::document
