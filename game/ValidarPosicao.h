#pragma once
// Reading a position text: splitting lines into card codes, and checking a whole text
// before anything on the table is touched. The rules' own reader (TextoPosicao.h) does
// the work; these take and give the lines as the window holds them.

#include "TextoPosicao.h"

#include <QString>
#include <QStringList>

#include <optional>

class TStringList;

constexpr qint64 TamanhoMaximoPosicao = regras::TamanhoMaximoPosicao;

// The card a two-character code names: 0..51 suit-major (clubs, diamonds, hearts, spades,
// each from the ace to the king), 52 for the joker; nothing for a code that names no card.
std::optional<int> IndiceDoCodigo(QStringView Codigo);

// The codes of a line, two characters each; an odd last character is ignored.
QStringList CodigosDaLinha(const QString& Linha);

// A column line: the face-down cards before the first "#", the face-up ones after it
// (at most 1000 characters). Without "#" every card is face up.
struct MetadesDaColuna {
    QString Fechada;
    QString Aberta;
};
MetadesDaColuna DividirColuna(const QString& Linha);

// Raises an Exception whose Portuguese message says what is wrong and on which line,
// unless the text names every card of its deck exactly once (52 cards, or 53 with the
// one joker that line 1 may announce).
void ValidarPosicao(const TStringList& Lista);
