#pragma once
// Number conversions and the random source.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// Strict decimal: an optional sign and digits only, within 32 bits; EConvertError otherwise.
int StrToInt(const QString& text);

// At most maxChars characters of text, ending in "…" when cut, and never cut between the
// two halves of a surrogate pair: a message quoting what it refuses stays short enough to
// read and to lay out, whatever the size of the text.
QString Excerpt(const QString& text, int maxChars = 40);

// A uniform integer in 0 .. range - 1 (0 when range <= 0).
int Random(int range);
// Reseeds the random source from the clock.
void Randomize();
// Tests pin the seed that Randomize uses; nullopt gives the clock back.
void SetRandomizeSeedForTesting(std::optional<std::uint64_t> seed);

// Pauses the thread; 0 only yields the processor. Tests may record pauses instead of
// waiting through them (an empty function restores real pauses). Returns the previous hook.
void Sleep(unsigned milliseconds);
using TSleepHook = std::function<void(unsigned milliseconds)>;
TSleepHook SetSleepHook(TSleepHook hook);

// Starts a helper program by its path, as an argument list and never through a shell,
// without waiting for it: its output is discarded, its error output is the game's. For
// work whose result nothing on screen waits for.
void StartProgram(const QString& path, const QStringList& arguments);
// How many programs so started are still running; tests wait for none.
int ProgramsRunning();
// Waits, up to the given time in all, for the programs so started to end; one still running
// then is let go, to finish on its own after the game, without a word from the game. The
// application's end calls it, so that the player does not wait long on a window gone, and a
// desktop cache is not left half rebuilt.
void FinishPrograms(int milliseconds);

// The command line: ParamStr(0) is the program, 1 .. ParamCount() its arguments.
int ParamCount();
QString ParamStr(int index);
// main() hands over its argv once the QApplication has taken out its own options. Each
// argument keeps its bytes (see FileNameFromNative), so a file name that is not UTF-8
// still names its file; without this, ParamStr decodes Qt's copy, which loses such bytes.
void SetCommandLine(int argc, const char* const* argv);
// Tests stand in their own command line (program first); nullopt gives the real one back.
void SetCommandLineForTesting(std::optional<QStringList> arguments);
