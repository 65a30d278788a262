#pragma once

namespace tessalin::document {

// The single-byte Windows code pages a rich text file may name for its 8-bit text: 874 and 1250 to
// 1258. Multi-byte and other code pages are not known; their bytes above 0x7F read as U+FFFD.

// The character a byte stands for in a code page. Bytes a known code page leaves unassigned read as
// U+FFFD, except in windows-1252, where they read as the C1 controls so that no byte is lost.
char32_t rtfDecodeByte(int codePage, unsigned char byte);

// The code page of a font's \fcharset number; 0 for the ANSI, default and symbol sets, which follow
// the document's own code page.
int rtfCodePageOfCharset(int charset);

// The windows-1252 byte of a character at or above U+0080, or -1 when the code page has none (the
// five unassigned bytes count as none: other programs do not read them as C1 controls).
int rtfWindows1252Byte(char32_t character);

}  // namespace tessalin::document
