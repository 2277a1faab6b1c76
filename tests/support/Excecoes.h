#pragma once
// The message of the exception of type E that f raises, or a marker when it raises none.

#include <string>

template <class E, class F>
std::string MessageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message().toStdString();
    }
    return "<no exception>";
}
