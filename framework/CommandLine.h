#pragma once
// The options of the command line, read from main()'s argv before the application object
// exists: answering --help or --version, or refusing an option, needs no display.

#include <string>
#include <vector>

enum class TCommandLineAction { Run, Help, Version, UnknownOption };

struct TCommandLine {
    // The first of --help, --version or an unknown option decides; Run when there is none.
    TCommandLineAction Action = TCommandLineAction::Run;
    // UnknownOption: the option as it was given.
    std::string Option;
    // Run: the arguments that name files, in their order, each exactly as given. "-" alone
    // is one (a file of that name: nothing here reads standard input), and so is every
    // argument after "--".
    std::vector<const char*> Files;
    // The index of the "--" that ends the options, or argc. Qt takes its options out of
    // everything it is shown, "--" or not: it is shown only what comes before.
    int OptionsEnd = 0;
};

// With ToolkitOptions, the options that Qt takes for itself (-platform NAME, -style NAME,
// -reverse, and so on, with one dash or two) are passed over with their values, as Qt has
// yet to take them out; without, they have been taken and any left is unknown.
TCommandLine ReadCommandLine(int argc, const char* const* argv, bool ToolkitOptions);
