// The game's window at scale 2: a slide keeps the card sharp, a drag repaints only what
// changed, and a move to a screen of another scale rebuilds the buffer and nothing else.

#include "HidpiTestSupport.h"

#include "Bitmap.h"
#include "Deslizar.h"
#include "Form.h"
#include "Geometrics.h"
#include "StackStrings.h"
#include "game/MesaTestSupport.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <gtest/gtest.h>

#include <vector>

using namespace hidpi;
using namespace mesa;

namespace {

// Keeps a copy of what the window shows at one chosen flush.
class TFormGravada : public TForm {
public:
    TFormGravada() : TForm(nullptr) {}
    int Quadros = 0;
    int QuadroGravado = -1;
    QImage Gravado;

protected:
    void FlushRect(const TRect& rect) override
    {
        if (++Quadros == QuadroGravado)
            Gravado = BackBuffer().copy();
        TForm::FlushRect(rect);
    }
};

TEST(JanelaNaRazaoDois, TheMiddleFrameOfASlideShowsTheSharpCard)
{
    CarregarImagensCartas();
    TFormGravada form;
    form.SetClientSize(400, 300);
    form.SetColor(kMesa);
    auto* carta = new TCarta(nullptr);
    carta->SetBounds(10, 135, 86, 120);
    carta->SetFaceParaCima(true);
    carta->SetOrdem(7);
    carta->SetNaipe(npCopas);
    carta->SetParent(&form);
    form.Update();
    form.QuadroGravado = 50;
    DeslizarImagem(carta->BoundsRect(), {110, 135}, *form.Canvas(), clBlack, 0, false);
    ASSERT_EQ(form.Quadros, 100);
    ASSERT_FALSE(form.Gravado.isNull());
    // Frame 50 has the card 50 table pixels along: at device x 2 * 60.
    EXPECT_TRUE(SameArea(form.Gravado, 2 * (60 + 2), 2 * (135 + 2), Folha2x(), 6 * 172 + 4, 2 * 240 + 4, 164, 232));
}

// Records the areas composed: a control under everything sees each one as its clip.
class TEspiaDePintura : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::vector<TRect> Areas;
    void Paint() override
    {
        const TCanvasSurface s = Canvas()->Surface();
        Areas.push_back(s.Clip);
    }
};

TEST(JanelaNaRazaoDois, ADragStepRecomposesOnlyTheCardsOldAndNewPlace)
{
    TMesa m;
    ASSERT_EQ(m->BufferRatio(), 2.0);
    auto* espia = new TEspiaDePintura(nullptr);
    espia->SetBounds(0, 0, 682, 483);
    espia->SetParent(&*m);
    // Under every card.
    for (int i = 0; i < 52; ++i)
        m->Baralho()->Cartas(i)->BringToFront();
    m->Update();
    TCarta* carta = m->Montes(7)->Topo();
    const QPoint de = TMesa::PontoVisivel(carta);
    m.Apertar(de);
    m->Update();
    espia->Areas.clear();
    const TRect antes = carta->BoundsRect();
    m.Mover(de + QPoint(7, 5));
    const TRect depois = carta->BoundsRect();
    ASSERT_NE(antes, depois);
    m->Update();
    // The card moves across, then down (the box sets its left, then its top): what may be
    // recomposed is the span of its old and new places, nothing of the rest of the table.
    const TRect vao = UniaoRect(antes, depois);
    int area = 0;
    for (const TRect& a : espia->Areas) {
        area += a.Width() * a.Height();
        EXPECT_EQ(a.Intersected(vao), a) << a.Left << "," << a.Top << "," << a.Right << "," << a.Bottom;
    }
    EXPECT_GT(area, 0);
    EXPECT_LE(area, vao.Width() * vao.Height());
    m.Soltar(de + QPoint(7, 5));
}

// Sharp where the window system draws it, up to 64 pixels at scale 2: every size is a
// picture of its own, none scaled.
TEST(JanelaNaRazaoDois, TheIconHasAPictureForEachSizeOnceTheTableIsShown)
{
    TMesa m;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->Widget()->windowIcon().isNull(); }));
    const QIcon icon = m->Widget()->windowIcon();
    for (const int size : {32, 64, 128}) {
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        // Through premultiplied pixels, as a pixmap keeps them.
        const QImage own = QImage(QStringLiteral(":/icon/tolvena-%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), own.size()) << size;
        int differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differ += shown.pixel(x, y) != own.pixel(x, y);
        EXPECT_EQ(differ, 0) << size;
    }
}

// A window that fits is centred on the screen's available area; one that does not keeps
// its left and top edges on it, so that the stock at the top left can be reached.
TEST(JanelaNaRazaoDois, AWindowLargerThanTheScreenKeepsItsTopLeftCornerOnIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(640, 512)); // 1280 x 1024 device pixels
    struct Caso {
        const char* Nome;
        QSize Tamanho;
        QPoint Esperado;
    };
    const Caso casos[] = {
        {"cabe", {300, 200}, {170, 156}},
        {"a mesa: larga demais", {682, 483}, {0, 14}},
        {"larga e alta demais", {900, 700}, {0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        TForm f(nullptr);
        f.SetClientSize(c.Tamanho.width(), c.Tamanho.height());
        f.Show();
        const QPoint canto = f.Widget()->frameGeometry().topLeft() - area.topLeft();
        EXPECT_EQ(canto.x(), c.Esperado.x());
        EXPECT_EQ(canto.y(), c.Esperado.y());
    }
}

QScreen* Tela(const char* nome)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(nome))
            return s;
    return nullptr;
}

TEST(JanelaNaRazaoDois, MovingToAScreenOfAnotherScaleRebuildsTheBufferAndKeepsTheTable)
{
    TMesa m;
    QScreen* outra = Tela("tres");
    QScreen* principal = Tela("dois");
    ASSERT_NE(outra, nullptr);
    ASSERT_NE(principal, nullptr);
    ASSERT_EQ(m->BufferRatio(), 2.0);
    const std::string mesa = Descrever(*m);
    const int desfazer = m->Desfazer()->Count();
    std::vector<TControl*> controles;
    for (int i = 0; i < m->ControlCount(); ++i)
        controles.push_back(m->Controls(i));
    TCarta* carta = m->Montes(7)->Topo();

    struct Passo {
        QScreen* Tela;
        double Razao;
    };
    for (const Passo& p : {Passo{outra, 3.0}, Passo{principal, 2.0}}) {
        SCOPED_TRACE(p.Razao);
        m.W->setScreen(p.Tela);
        m->Widget()->move(p.Tela->geometry().topLeft() + QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->BufferRatio() == p.Razao; }));
        // Qt 6.4 keeps the window's size in table pixels; Qt 6.8 keeps it in device pixels
        // and then grows the window back to its minimum: the buffer follows the size the
        // window has, never smaller than the table.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->Widget()->width() >= 682 && m->Widget()->height() >= 483; }));
        const QSize janela = m->Widget()->size();
        EXPECT_EQ(m->ClientWidth(), janela.width());
        EXPECT_EQ(m->ClientHeight(), janela.height());
        EXPECT_EQ(m->BackBuffer().width(), DevicePixel(janela.width(), p.Razao));
        EXPECT_EQ(m->BackBuffer().height(), DevicePixel(janela.height(), p.Razao));
        m->Update();
        // The card is drawn from the art at the new ratio.
        const TRect celula = Bounds((carta->Ordem() - 1) * 86, carta->Naipe() * 120, 86, 120);
        ASSERT_EQ(BmpCartas->Canvas()->SourceSurface(p.Razao, celula).Ratio, p.Razao);
        const TRect d = DeviceRect(carta->BoundsRect(), p.Razao);
        const int margem = static_cast<int>(4 * p.Razao);
        const QRect area(margem, margem, d.Width() - 2 * margem, d.Height() - 2 * margem);
        EXPECT_TRUE(PertoDaReferencia(m->BackBuffer(), d.Left + margem, d.Top + margem,
            CelulaNaRazao(p.Razao, QRect(celula.Left * 2, celula.Top * 2, 172, 240), area), area.left(), area.top(),
            area.width(), area.height()));
        // Nothing of the game changed: no new deal, no undo step, the same controls.
        EXPECT_EQ(Descrever(*m), mesa);
        EXPECT_EQ(m->Desfazer()->Count(), desfazer);
        ASSERT_EQ(m->ControlCount(), static_cast<int>(controles.size()));
        for (int i = 0; i < m->ControlCount(); ++i)
            EXPECT_EQ(m->Controls(i), controles[static_cast<std::size_t>(i)]);
    }
}

} // namespace
