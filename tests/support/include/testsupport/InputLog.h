// What a program received of the input this process gave it. Programs on the class layer
// append the input their loop takes, and the activation, focus and capture changes of their
// windows, to the file TOLVAN_INPUT_LOG names. Programs this process starts after
// StartInputLog() inherit a fresh log; a test that gives an input marks the log first, and
// when the input shows no effect it says what arrived since.
#pragma once

#include <string>

namespace tolvan::test {

// Names a fresh log (under the folder given) for the programs this process starts from now
// on; an earlier log of the same name is emptied.
void StartInputLog(const std::string& path);
// The log's length now: what is appended later is what arrived after this moment.
size_t InputLogMark();
// The lines appended since the mark (the last `maxLines` of them), for a failure message;
// says so when no log is kept.
std::string InputLogSince(size_t mark, size_t maxLines = 40);
// The lines since the mark that moved the program's top-level windows in the stacking or
// changed which was active (the last `maxLines` of them): what decides the window a click
// reaches, kept apart from the rest so that a control's messages repeated by a timer do not
// push them out of a failure message.
std::string InputLogStackingSince(size_t mark, size_t maxLines = 40);
// The lines appended since the mark, as the program wrote them; empty when no log is kept.
std::string InputLogLines(size_t mark);
// Whether a log is kept for the programs this process starts.
bool InputLogKept();

}  // namespace tolvan::test
