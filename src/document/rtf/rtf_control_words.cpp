/*
 * Maps RTF control-word names to how the reader treats them. makeTable fills one hash table:
 * addAll sets each name's word, the character words also get the character they stand for, and
 * markLoss afterwards adds what a save would drop. That order matters, since addAll replaces a
 * whole entry and would wipe a loss set before it. rtfWordOf looks names up and answers a
 * default-constructed meaning for any name not in the table.
 */
#include "document/rtf/rtf_control_words.h"

#include <string>
#include <unordered_map>

namespace tessalin::document {

namespace {

using Table = std::unordered_map<std::string_view, RtfWordMeaning>;

// Gives each name the word with no character and no loss; a later call for the same name replaces
// the whole entry, losses included.
void addAll(Table& table, std::initializer_list<std::string_view> names, RtfWord word) {
    for (std::string_view name : names) {
        table[name] = RtfWordMeaning{word, 0, RtfLoss::None};
    }
}

// Sets only the loss; a name not yet in the table is added with the default meaning's word and
// character.
void markLoss(Table& table, std::initializer_list<std::string_view> names, RtfLoss loss) {
    for (std::string_view name : names) {
        table[name].loss = loss;
    }
}

// The keys are string_views of string literals, which live for the whole program, so the table may
// keep them.
Table makeTable() {
    Table table;
    addAll(table, {"ansi"}, RtfWord::Ansi);
    addAll(table, {"mac"}, RtfWord::Mac);
    addAll(table, {"pc"}, RtfWord::Pc);
    addAll(table, {"pca"}, RtfWord::Pca);
    addAll(table, {"ansicpg"}, RtfWord::AnsiCodePage);
    addAll(table, {"deff"}, RtfWord::DefaultFont);
    addAll(table, {"u"}, RtfWord::Unicode);
    addAll(table, {"uc"}, RtfWord::UnicodeSkip);
    addAll(table, {"bin"}, RtfWord::Binary);
    addAll(table, {"fonttbl"}, RtfWord::FontTable);
    addAll(table, {"colortbl"}, RtfWord::ColourTable);
    // Destinations whose text is not part of the document body: tables we do not use, document
    // properties, pictures and objects, page furniture, notes, list numbering text, field codes.
    addAll(table,
           {"stylesheet",
            "info",
            "pict",
            "header",
            "headerl",
            "headerr",
            "headerf",
            "footer",
            "footerl",
            "footerr",
            "footerf",
            "fldinst",
            "listtable",
            "listoverridetable",
            "revtbl",
            "rsidtbl",
            "generator",
            "xmlnstbl",
            "footnote",
            "annotation",
            "atnid",
            "atnauthor",
            "object",
            "objdata",
            "result",
            "shp",
            "shpinst",
            "nonshppict",
            "shppict",
            "themedata",
            "colorschememapping",
            "datastore",
            "latentstyles",
            "pgdsctbl",
            "ftnsep",
            "ftnsepc",
            "ftncn",
            "aftnsep",
            "aftnsepc",
            "aftncn",
            "pntxta",
            "pntxtb",
            "fname",
            "falt",
            "panose",
            "bkmkstart",
            "bkmkend",
            "xe",
            "tc",
            "txe",
            "rxe",
            "template",
            "comment",
            "title",
            "subject",
            "author",
            "operator",
            "keywords",
            "doccomm",
            "company",
            "manager",
            "category",
            "hlinkbase",
            "nonesttables",
            "docvar",
            "userprops",
            "filetbl",
            "private",
            "fontemb",
            "fontfile",
            "mmathPr",
            "wgrffmtfilter",
            "passwordhash",
            "sp"},
           RtfWord::SkippedDestination);
    addAll(table, {"f"}, RtfWord::Font);
    addAll(table, {"fcharset"}, RtfWord::FontCharset);
    addAll(table, {"cpg"}, RtfWord::FontCodePage);
    addAll(table, {"red"}, RtfWord::Red);
    addAll(table, {"green"}, RtfWord::Green);
    addAll(table, {"blue"}, RtfWord::Blue);
    addAll(table, {"plain"}, RtfWord::Plain);
    addAll(table, {"fs"}, RtfWord::FontSize);
    addAll(table, {"b"}, RtfWord::Bold);
    addAll(table, {"i"}, RtfWord::Italic);
    // Every underline style reads as underlined; \ulc (underline colour) is not among them.
    addAll(table,
           {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
            "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"},
           RtfWord::Underline);
    addAll(table, {"ulnone"}, RtfWord::UnderlineNone);
    addAll(table, {"strike", "striked"}, RtfWord::Strike);
    addAll(table, {"v"}, RtfWord::Hidden);
    addAll(table, {"cf"}, RtfWord::ColourIndex);
    // Section, row and nested row ends all start a new paragraph, so each table row comes out as a
    // paragraph of its own.
    addAll(table, {"par", "sect", "row", "nestrow"}, RtfWord::Paragraph);
    addAll(table, {"line"}, RtfWord::LineBreak);
    // Cell ends read as tabs, so a table's cells come out tab-separated within each row's
    // paragraph.
    addAll(table, {"tab", "cell", "nestcell"}, RtfWord::Tab);
    // Words that stand for one character, stored in each entry beside RtfWord::Character.
    const std::pair<std::string_view, char32_t> characters[] = {
        {"emdash", U'\u2014'},    {"endash", U'\u2013'},    {"emspace", U'\u2003'}, {"enspace", U'\u2002'},
        {"qmspace", U'\u2005'},   {"bullet", U'\u2022'},    {"lquote", U'\u2018'},  {"rquote", U'\u2019'},
        {"ldblquote", U'\u201C'}, {"rdblquote", U'\u201D'}, {"zwj", U'\u200D'},     {"zwnj", U'\u200C'},
        {"ltrmark", U'\u200E'},   {"rtlmark", U'\u200F'},   {"zwbo", U'\u200B'}};
    for (const auto& [name, character] : characters) {
        table[name] = RtfWordMeaning{RtfWord::Character, character, RtfLoss::None};
    }
    // What a save would drop. The numbers and bullets of a list are still read, from the \listtext and
    // \pntext groups that writers add for readers without list support.
    markLoss(table, {"pict", "shppict", "nonshppict", "object", "shp"}, RtfLoss::Pictures);
    // trowd has no word of its own here, so its entry keeps the default word and carries only the
    // loss; cell keeps Tab and gains Tables.
    markLoss(table, {"trowd", "cell", "nestcell"}, RtfLoss::Tables);
    markLoss(table, {"field"}, RtfLoss::Fields);
    // Alignment words are likewise known only for the loss they cause.
    markLoss(table, {"qc", "qr", "qj", "qd"}, RtfLoss::Alignment);
    markLoss(table, {"ls", "pn"}, RtfLoss::Lists);
    return table;
}

}  // namespace

RtfWordMeaning rtfWordOf(std::string_view name) {
    // Built once, on the first call; initialising a function-local static is thread-safe from
    // C++11 on.
    static const Table table = makeTable();
    const auto found = table.find(name);
    return found == table.end() ? RtfWordMeaning{} : found->second;
}

}  // namespace tessalin::document
