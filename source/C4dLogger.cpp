/*
 * Prints engine log messages on the host console; the five overrides differ only in the prefix
 * they add and share one routine that turns the bytes into a host string and prints it.
 */
#include "C4dLogger.h"

#include "c4d/General.h"

namespace {

// The bytes as 8-bit characters, up to a zero byte.
void printLine(const std::string& line) {
    c4d::String text;
    text.SetCString(line.c_str(), -1, c4d::STRINGENCODING_XBIT);
    c4d::GePrint(text);
}

}  // namespace

void C4dLogger::error(const std::string& text) { printLine("Sylvo Error: " + text); }
void C4dLogger::warning(const std::string& text) { printLine("Sylvo Warning: " + text); }
void C4dLogger::info(const std::string& text) { printLine("Sylvo Info: " + text); }
void C4dLogger::debug(const std::string& text) { printLine("Sylvo Debug: " + text); }
void C4dLogger::message(const std::string& text) { printLine(text); }
