#pragma once
// Reading a position text: splitting lines into card codes, and checking a whole text
// before anything on the table is touched. The rules' own reader (TextoPosicao.h) does
// the work; these take and give the lines as the window holds them.

#include "TextoPosicao.h"

#include <QString>
#include <QStringList>

class TStringList;

constexpr qint64 TamanhoMaximoPosicao = regras::TamanhoMaximoPosicao;

// The codes of a line, two characters each; an odd last character is ignored.
QStringList CodigosDaLinha(const QString& Linha);

// A column line as the table shows it: the face-down cards before the first "#", the
// face-up ones after it (at most 1000 characters). Without "#" every card is face up. A
// column's top card always lies face up: when nothing after the "#" names a card, the
// last code before it is the face-up half. The window and the thumbnailer both place
// their cards by it, so the picture of a file is the table it opens as.
struct MetadesDaColuna {
    QString Fechada;
    QString Aberta;
};
MetadesDaColuna DividirColuna(const QString& Linha);

// Raises an Exception whose Portuguese message says what is wrong and on which line,
// unless the text names every card of its deck exactly once (52 cards, or 53 with the
// one joker that line 1 may announce).
void ValidarPosicao(const TStringList& Lista);
