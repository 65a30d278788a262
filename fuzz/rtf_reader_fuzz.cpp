#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"

using tessalin::document::readRtf;
using tessalin::document::RichText;
using tessalin::document::writeRtf;

namespace {

void fail(const char* why) {
    std::fprintf(stderr, "rtf_reader_fuzz: %s\n", why);
    std::abort();
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        if (length == 0 || pos + length > text.size()) {
            return false;
        }
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || value == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace

// Besides not crashing: whatever the reader gives is valid UTF-8 in merged, non-empty runs, and
// writing it and reading it again gives the same document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<RichText> text = readRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text) {
        return 0;
    }
    for (std::size_t i = 0; i < text->runs.size(); ++i) {
        const auto& run = text->runs[i];
        if (run.utf8Text.empty() || (i > 0 && text->runs[i - 1].format == run.format)) {
            fail("empty or unmerged run");
        }
        if (!isValidUtf8(run.utf8Text) || !isValidUtf8(run.format.face)) {
            fail("invalid UTF-8");
        }
        if (run.format.size < 1 || run.format.size > 3276) {
            fail("size out of range");
        }
    }
    // What the reader noted as not kept (pictures, tables, ...) is dropped on writing by design: the
    // text and its formats must come back, and the written file must hold nothing that is not kept.
    const std::optional<RichText> again = readRtf(writeRtf(*text));
    if (!again || again->runs != text->runs) {
        fail("the written document reads back differently");
    }
    if (!again->unkept.empty()) {
        fail("the written document holds content the editor cannot keep");
    }
    return 0;
}
