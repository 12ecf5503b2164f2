// The program's texts (its multi-byte code page) to UTF-16 and back, so that every text comes
// back byte for byte. A text from a server or a file may hold bytes that form no character of
// the code page: a lead byte without its second byte, a pair the code page leaves unassigned.
// The system would turn each into "?" or another character, and join a lead byte with the
// byte after it (a quote, a separator). Here each such byte becomes one character of a
// private range that no character of the code page converts to, and becomes the same byte
// again on the way back.
#pragma once
#include <string>
#include <winsock2.h>
#include <windows.h>

// The private range: byte b (0x80 to 0xFF) that forms no character is U+F700 + b.
constexpr wchar_t kStrayByteBase = 0xF700;

// Texts of the code page `codePage` (CP_ACP for the program's own); never fails.
std::wstring ProgramTextToWide(const char* text, size_t length, UINT codePage = CP_ACP);
// Characters the code page has no bytes for (other than the private range) become "?".
std::string WideToProgramText(const wchar_t* text, size_t length, UINT codePage = CP_ACP);
