#include "CommandLine.h"

#include <algorithm>
#include <string_view>

namespace {
// Qt 6's own options, as QGuiApplication, QApplication and the X11 platform take them out of
// argv; Qt reads "--name" as "-name". Those of X11 stay in argv on another platform, and
// are then refused once the application object exists.
constexpr std::string_view WithValue[] = { "platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "qmljsdebugger",
    "display", "geometry", "title", "icon", "name", "visual" };
constexpr std::string_view Flags[]
    = { "reverse", "widgetcount", "testability", "nograb", "dograb", "qdevel", "qdebug" };
constexpr std::string_view Joined[] = { "style=", "stylesheet=", "qmljsdebugger=" };

// How many arguments a Qt option spans, itself included; 0 for an argument that is none.
int ToolkitArguments(std::string_view Argument)
{
    std::string_view Name = Argument.substr(Argument.starts_with("--") ? 2 : 1);
    auto Is = [Name](std::string_view Option) { return Name == Option; };
    if (std::any_of(std::begin(WithValue), std::end(WithValue), Is))
        return 2;
    if (std::any_of(std::begin(Flags), std::end(Flags), Is))
        return 1;
    if (std::any_of(std::begin(Joined), std::end(Joined),
            [Name](std::string_view Prefix) { return Name.starts_with(Prefix); }))
        return 1;
    return 0;
}
} // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv, bool ToolkitOptions)
{
    TCommandLine Line;
    Line.OptionsEnd = std::max(argc, 0);
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view Argument = argv[i];
        if (Argument == "--") {
            Line.OptionsEnd = i;
            for (++i; i < argc && argv[i]; ++i)
                Line.Files.push_back(argv[i]);
            break;
        }
        if (Argument.size() < 2 || Argument[0] != '-') {
            Line.Files.push_back(argv[i]);
            continue;
        }
        if (ToolkitOptions) {
            if (const int Span = ToolkitArguments(Argument)) {
                i += Span - 1;
                continue;
            }
        }
        if (Argument == "--help")
            Line.Action = TCommandLineAction::Help;
        else if (Argument == "--version")
            Line.Action = TCommandLineAction::Version;
        else {
            Line.Action = TCommandLineAction::UnknownOption;
            Line.Option = Argument;
        }
        Line.Files.clear();
        return Line;
    }
    return Line;
}
