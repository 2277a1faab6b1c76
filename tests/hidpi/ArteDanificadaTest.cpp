// A damaged picture of the program's art: found when first decoded, reported once by its
// name, and replaced on every later paint without another report or another decode.

#include "HidpiTestSupport.h"

#include "Application.h"
#include "Bitmap.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace hidpi;

namespace {

QByteArray Recurso(const QString& Nome)
{
    QFile f(Nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same file with its pixel data cut short (a PNG) or altered (tiles): the header
// still reads, the pixels do not.
QByteArray Danificar(QByteArray Dados)
{
    const qsizetype Pixels = Dados.indexOf("IDAT");
    if (Pixels > 0)
        return Dados.left(Pixels + 8);
    Dados[Dados.size() - 10] = static_cast<char>(Dados[Dados.size() - 10] ^ 0x5A);
    return Dados;
}

class TMensagens {
public:
    TMensagens()
    {
        FAnterior = SetExceptionBox([this](const QString& m) { Lista.push_back(m); });
    }
    ~TMensagens() { SetExceptionBox(FAnterior); }
    std::vector<QString> Lista;

private:
    TExceptionBox FAnterior;
};

class TDestino : public TBitmap {
public:
    explicit TDestino(double r)
    {
        SetRatio(r);
        SetWidth(86);
        SetHeight(120);
    }
};

TEST(ArteDanificada, TheDamaged2xPictureIsReportedOnceAndThePlainOneScaledStandsIn)
{
    struct Caso {
        const char* Nome;
        QString Um, Dois;
    };
    const Caso Casos[] = {
        {"PNG", QStringLiteral(":/cards/VERSO.png"), QStringLiteral(":/cards/VERSO@2x.png")},
        {"tiles", QStringLiteral(":/cards/VERSO.tiles"), QStringLiteral(":/cards/VERSO@2x.tiles")},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        QTemporaryDir Pasta;
        const QString Dois = Pasta.filePath(QStringLiteral("VERSO@2x.") + QFileInfo(c.Dois).suffix());
        QFile f(Dois);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Danificar(Recurso(c.Dois)));
        f.close();
        TBitmap Arte;
        Arte.LoadFromResource(c.Um, Dois);
        TMensagens Mensagens;
        for (int Vez = 0; Vez < 3; ++Vez) {
            TDestino Destino(2.0);
            EXPECT_NO_THROW(Destino.Canvas()->Draw(0, 0, Arte));
            // Each table pixel of the plain picture fills its 2 x 2 block.
            const QImage Um = QImage(QStringLiteral(":/cards/VERSO.png")).convertToFormat(QImage::Format_RGB32);
            for (TPoint p : {TPoint{0, 0}, TPoint{43, 60}, TPoint{85, 119}, TPoint{10, 100}})
                EXPECT_TRUE(BlocoTodo(Destino.Image(), 2.0, p, Um.pixel(p.X, p.Y) & 0xFFFFFF));
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(Mensagens.Lista.size(), 1u);
        EXPECT_TRUE(Mensagens.Lista[0].contains(QStringLiteral("\"VERSO@2x\""))) << Mensagens.Lista[0].toStdString();
    }
}

TEST(ArteDanificada, TheDamagedPlainPictureIsReportedOnceAndLeavesTheCardWhite)
{
    QTemporaryDir Pasta;
    const QString Um = Pasta.filePath(QStringLiteral("CARDS.tiles"));
    QFile f(Um);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Danificar(Recurso(QStringLiteral(":/cards/CARDS.tiles"))));
    f.close();
    TBitmap Arte;
    Arte.LoadFromResource(Um);
    TMensagens Mensagens;
    const QImage Folha = QImage(QStringLiteral(":/cards/CARDS.png")).convertToFormat(QImage::Format_RGB32);
    // The last card (the king of spades) is the damaged one; the others still show.
    for (int Vez = 0; Vez < 2; ++Vez) {
        TDestino Rei(1.0), As(1.0);
        EXPECT_NO_THROW(Rei.Canvas()->CopyRect({0, 0, 86, 120}, *Arte.Canvas(), {12 * 86, 360, 13 * 86, 480}));
        EXPECT_NO_THROW(As.Canvas()->CopyRect({0, 0, 86, 120}, *Arte.Canvas(), {0, 0, 86, 120}));
        EXPECT_EQ(Rei.Image().pixel(43, 60) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(Rei.Image().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(As.Image().pixel(43, 60), Folha.pixel(43, 60));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(Mensagens.Lista.size(), 1u);
    EXPECT_TRUE(Mensagens.Lista[0].contains(QStringLiteral("\"CARDS\""))) << Mensagens.Lista[0].toStdString();
}

} // namespace
