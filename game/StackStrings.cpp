/*
 * Pushes and pops owned copies at the back of a deque and drops overflow from the front.
 */
#include "StackStrings.h"

TStringList* TStackStrings::Push(const TStringList& Lista)
{
    auto Copia = std::make_unique<TStringList>(Lista);
    TStringList* Resultado = Copia.get();
    FItens.push_back(std::move(Copia));
    if (Count() > FLimite)
        FItens.pop_front();
    // With no room at all the copy itself was dropped.
    return FItens.empty() ? nullptr : Resultado;
}

std::unique_ptr<TStringList> TStackStrings::Pop()
{
    if (FItens.empty())
        return nullptr;
    // Moved out first, because pop_back destroys whatever the last slot still owns.
    std::unique_ptr<TStringList> Item = std::move(FItens.back());
    FItens.pop_back();
    return Item;
}
