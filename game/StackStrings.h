#pragma once
// The undo stack: position texts, newest on top, never more than Limite of them.

#include "StringList.h"

#include <deque>
#include <memory>

class TStackStrings {
public:
    int Limite() const { return FLimite; }
    void SetLimite(int Value) { FLimite = Value; }
    int Count() const { return static_cast<int>(FItens.size()); }
    // Keeps a copy of Lista (the caller keeps its own) and returns that copy; drops the
    // oldest entry when the stack grows past Limite.
    TStringList* Push(const TStringList& Lista);
    // The newest entry, handed to the caller; nullptr when the stack is empty.
    std::unique_ptr<TStringList> Pop();
    // What Undo would bring back i + 1 steps from now: 0 is the newest entry.
    const TStringList& Entrada(int i) const
    {
        return *FItens.at(FItens.size() - 1 - static_cast<std::size_t>(i));
    }

private:
    int FLimite = 0;
    std::deque<std::unique_ptr<TStringList>> FItens;
};
