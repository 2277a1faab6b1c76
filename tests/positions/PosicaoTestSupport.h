#pragma once
// A live game window for the position tests, with its errors, file dialogs and pauses
// answered by the test, plus the literal positions and the table inspection they share.

#include "Application.h"
#include "Dialogs.h"
#include "PDFCursors.h"
#include "StackStrings.h"
#include "StringList.h"
#include "SysUtils.h"
#include "uTolvena.h"
#include "support/Ganchos.h"
#include "support/Posicoes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace posicao {

using posicoes::Base;
using posicoes::Jogada;

using posicoes::Lista;

inline QStringList Linhas(const TStringList& L)
{
    QStringList r;
    for (int i = 0; i < L.Count(); ++i)
        r << L[i];
    return r;
}

inline QStringList Texto(const TfrmTolvena& f)
{
    TStringList L;
    f.EscreverPosicao(L);
    return Linhas(L);
}

// One card as a pile holds it: rank, suit, face, and where it lies on the table.
using Carta = std::tuple<int, int, bool, int, int>;
// The thirteen piles, stock first, then the waste, the columns and the foundations.
using Retrato = std::vector<std::vector<Carta>>;

inline std::vector<TMonte*> Pilhas(const TfrmTolvena& f)
{
    std::vector<TMonte*> p{f.Fechadas()};
    for (int i = 0; i <= 11; ++i)
        p.push_back(f.Montes(i));
    return p;
}

inline Retrato Fotografar(const TfrmTolvena& f)
{
    Retrato r;
    for (const TMonte* m : Pilhas(f)) {
        r.emplace_back();
        for (int i = 0; i < m->Count(); ++i) {
            const TCarta* c = m->Cartas(i);
            r.back().emplace_back(c->Ordem(), static_cast<int>(c->Naipe()), c->FaceParaCima(), c->Left(), c->Top());
        }
    }
    return r;
}

// Every card of the deck lies in exactly one pile, the one its Monte names.
inline void EsperarMesaCompleta(const TfrmTolvena& f)
{
    int NasPilhas = 0;
    for (const TMonte* m : Pilhas(f)) {
        NasPilhas += m->Count();
        for (int i = 0; i < m->Count(); ++i)
            EXPECT_EQ(m->Cartas(i)->Monte(), m);
    }
    EXPECT_EQ(f.Baralho()->Count(), 52 + f.Baralho()->CuringaCount());
    EXPECT_EQ(NasPilhas, f.Baralho()->Count());
    for (int i = 0; i < f.Baralho()->Count(); ++i)
        EXPECT_NE(f.Baralho()->Cartas(i)->Monte(), nullptr) << "carta " << i << " fora das pilhas";
}

class Janela {
public:
    explicit Janela(std::optional<QString> Argumento = std::nullopt, std::uint64_t Semente = 7)
        : FGanchos({.Caixa = [this](const QString& m) { Erros << m; },
                    .Arquivo = [this](const TFileDialog& d) -> std::optional<QString> {
                        Dialogos.push_back({d.Saving(), d.FileName()});
                        if (Respostas.empty())
                            return std::nullopt;
                        const std::optional<QString> r = Respostas.front();
                        Respostas.erase(Respostas.begin());
                        return r;
                    }},
                   Argumento ? QStringList{QStringLiteral("tolvena"), *Argumento} : QStringList{QStringLiteral("tolvena")},
                   Semente)
    {
        F = std::make_unique<TfrmTolvena>(nullptr);
        // As the application does at start-up: an error escaping creation is shown.
        Guarded([this] { F->DoCreate(); });
    }
    ~Janela()
    {
        F.reset();
    }
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    TfrmTolvena& operator*() const { return *F; }
    TfrmTolvena* operator->() const { return F.get(); }

    // Instant moves keep random play quick; the reader applies this option afterwards.
    void SemDeslizar()
    {
        F->SetDeslisarCartas(false);
        F->AplicarDeslizar(false);
    }
    // Runs a menu handler as the menu does: an exception is shown, not propagated.
    template <class H>
    void Comando(H Handler)
    {
        Guarded([&] { ((*F).*Handler)(nullptr); });
    }

    struct Dialogo {
        bool Salvando;
        QString NomeProposto;
    };
    std::unique_ptr<TfrmTolvena> F;
    QStringList Erros;
    std::vector<Dialogo> Dialogos;
    // The file chooser's answers in order; none left means cancel.
    std::vector<std::optional<QString>> Respostas;

private:
    ganchos::TGanchos FGanchos;
};

// One player's action that changed the table, chosen with the generator: a stock click,
// turning the waste over, a double click on a top card, or a run moved between columns.
// Returns false when nothing could change (never in a real deal).
inline bool Jogar(TfrmTolvena& f, std::mt19937& g)
{
    const QStringList Antes = Texto(f);
    for (int Tentativa = 0; Tentativa < 200; ++Tentativa) {
        switch (std::uniform_int_distribution<int>(0, 5)(g)) {
        case 0:
            if (f.Fechadas()->Count() > 0)
                f.CartaFechadaClick(f.Fechadas()->Topo());
            else
                f.FormMouseUp(nullptr, TMouseButton::mbLeft, 0, 50, 60);
            break;
        case 1:
        case 2: {
            TMonte* m = f.Montes(std::uniform_int_distribution<int>(0, 7)(g));
            if (m->Topo())
                f.CartaDblClick(m->Topo());
            break;
        }
        default: {
            TMonte* De = f.Montes(std::uniform_int_distribution<int>(1, 7)(g));
            TMonte* Para = f.Montes(std::uniform_int_distribution<int>(1, 7)(g));
            if (De == Para || De->Count() == 0)
                break;
            TCarta* c = De->Cartas(std::uniform_int_distribution<int>(0, De->Count() - 1)(g));
            bool Aceita = false;
            f.ColunaAceita(Para, c, Aceita);
            if (c->FaceParaCima() && Aceita) {
                f.PushDesfazer();
                f.MoverPilha(c, Para);
            }
            break;
        }
        }
        if (Texto(f) != Antes)
            return true;
    }
    return false;
}

inline QString Caminho(const QTemporaryDir& d, const char* nome)
{
    return d.filePath(QString::fromLatin1(nome));
}

inline QByteArray Ler(const QString& Arquivo)
{
    QFile a(Arquivo);
    EXPECT_TRUE(a.open(QIODevice::ReadOnly)) << Arquivo.toStdString();
    return a.readAll();
}

inline void Gravar(const QString& Arquivo, const QByteArray& Bytes)
{
    QFile a(Arquivo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Arquivo.toStdString();
    ASSERT_EQ(a.write(Bytes), Bytes.size());
}

inline QByteArray ComoArquivo(const QStringList& Linhas, const char* FimDeLinha = "\r\n")
{
    QByteArray b;
    for (const QString& s : Linhas)
        b += s.toLatin1() + FimDeLinha;
    return b;
}

} // namespace posicao
