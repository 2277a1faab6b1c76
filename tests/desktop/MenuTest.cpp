// The popup menu as the player meets it: its items, the keys that reach them with the menu
// closed, the right button, and the options surviving every rebuild of the table.

#include "JanelaTestSupport.h"

#include <QTemporaryDir>

#include <array>

using namespace desk;

namespace {

// One expected row of the menu. Pai is matched against the name of the item's parent, so a row
// also fixes the level at which the item sits.
struct LinhaDoMenu {
    const char* Pai;
    const char* Nome;
    const char* Caption;
    int Atalho;
    // A row with five values takes Marcado from this one: DeslisarCartas1 gives true and so must
    // also start checked. SoJogosComSolucao1 passes a sixth value, false, to break that tie.
    bool Marcavel;
    // Checked at the start: every item that checks itself, but "Só jogos com solução".
    bool Marcado = Marcavel;
};

TEST(MenuDaJanela, ItensNaOrdemComLegendasAtalhosEMarcas)
{
    TJanela f;
    const std::vector<LinhaDoMenu> Esperado = {
        {"", "Novo1", "Novo Jogo!", 16462, false},
        {"", "Abrir1", "Abrir...", 16449, false},
        {"", "Salvar1", "Salvar Como...", 16467, false},
        {"", "N3", "-", 0, false},
        {"", "Desfazer1", "Desfazer!", 16474, false},
        {"", "Reiniciar1", "Reiniciar!", 16457, false},
        {"", "Dica1", "Dica", 16456, false},
        {"", "N2", "-", 0, false},
        {"", "Opes1", "Opções", 0, false},
        {"Opes1", "CordoSegundoPlano1", "Cor do Segundo Plano...", 113, false},
        {"Opes1", "CantosArredondados1", "Cantos Arredondados", 0, true},
        {"Opes1", "DeslisarCartas1", "Deslisar Cartas", 116, true},
        {"Opes1", "SoJogosComSolucao1", "Só jogos com solução", 0, true, false},
        {"", "Sobre1", "Sobre...", 112, false},
        {"", "N1", "-", 0, false},
        {"", "Sair1", "Sair", 32883, false},
    };
    // The menu flattened in display order, each submenu right after its item.
    std::vector<TMenuItem*> Itens;
    // The type is written out as std::function because the lambda calls itself through the
    // captured reference, which a lambda declared with auto could not do.
    std::function<void(TMenuItem*)> Percorrer = [&](TMenuItem* Pai) {
        for (int i = 0; i < Pai->Count(); ++i) {
            Itens.push_back(Pai->Items(i));
            Percorrer(Pai->Items(i));
        }
    };
    ASSERT_NE(f->PopupMenu1(), nullptr);
    EXPECT_EQ(f->PopupMenu(), f->PopupMenu1());
    Percorrer(f->PopupMenu1()->Items());
    // Fatal on purpose: the loop below indexes both lists with the same i, so a missing item must
    // stop the test before Itens is read past its end.
    ASSERT_EQ(Itens.size(), Esperado.size());
    for (std::size_t i = 0; i < Esperado.size(); ++i) {
        const LinhaDoMenu& e = Esperado[i];
        const TMenuItem* Item = Itens[i];
        SCOPED_TRACE(e.Nome);
        EXPECT_EQ(Item->Name(), QString::fromLatin1(e.Nome));
        EXPECT_EQ(Item->Caption(), QString::fromUtf8(e.Caption));
        EXPECT_EQ(Item->IsSeparator(), std::string(e.Caption) == "-");
        EXPECT_EQ(Item->ShortCut(), e.Atalho);
        EXPECT_EQ(Item->Parent()->Name(), QString::fromLatin1(e.Pai));
        EXPECT_EQ(Item->AutoCheck(), e.Marcavel);
        EXPECT_EQ(Item->Checked(), e.Marcado);
        // Opes1 is the one item with children, the four rows that name it as Pai; a child hung
        // under another item fails here as well as in the parent check.
        EXPECT_EQ(Item->Count(), std::string(e.Nome) == "Opes1" ? 4 : 0);
    }
    // These compare pointers: the accessor must give the very item that hangs in the menu, not a
    // second one with the same name.
    EXPECT_EQ(f->CantosArredondados1(), TJanela::Procurar(f->PopupMenu1()->Items(), "CantosArredondados1"));
    EXPECT_EQ(f->DeslisarCartas1(), TJanela::Procurar(f->PopupMenu1()->Items(), "DeslisarCartas1"));
}

// ---- every shortcut through real key events, with the menu closed ----

class Atalhos : public ::testing::Test {
protected:
    // Each test gets a new window and folder and starts from Base, which is why the tests compare
    // against Base without dealing first.
    void SetUp() override { f.Mostrar(Base); }
    QString Arquivo(const char* Nome) const { return Pasta.filePath(QString::fromLatin1(Nome)); }

    TJanela f;
    QTemporaryDir Pasta;
};

TEST_F(Atalhos, CtrlNDaOutroJogoQueCtrlZDesfaz)
{
    // The undo count is compared with its value here, not with zero, so whatever the start and
    // SetUp already recorded does not matter.
    const int Antes = f.Desfazer();
    f.Tecla(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f.Desfazer(), Antes + 1);
    EXPECT_NE(f.Posicao(), Base);
    // A new deal is also the new starting point, so a restart after it would not go back to Base.
    EXPECT_EQ(f.Inicio(), f.Posicao());
    EXPECT_EQ(f.CartasNasPilhas(), 52);

    f.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Desfazer(), Antes);
    EXPECT_EQ(f.Posicao(), Base);
    EXPECT_EQ(f.MenusAbertos, 0);
}

TEST_F(Atalhos, CtrlAAbreUmArquivoECtrlOnaoFazNada)
{
    GravarPosicao(Arquivo("jogada.tvn"), Jogada);
    const int Antes = f.Desfazer();
    // Pressed before any file answer is set up. The file must already exist by then, so that the
    // second half differs only in the key.
    f.Tecla(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.ArquivosPedidos, 0);
    EXPECT_EQ(f.Posicao(), Base);
    EXPECT_EQ(f.Desfazer(), Antes);
    EXPECT_TRUE(f.Widget()->isVisible());

    // Starts as the opposite of what is expected: if the handler never ran, or ran for a save
    // dialog, the check on Salvando fails.
    bool Salvando = true;
    f.AoEscolherArquivo = [&](const TFileDialog& d) -> std::optional<QString> {
        Salvando = d.Saving();
        return Arquivo("jogada.tvn");
    };
    f.Tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.ArquivosPedidos, 1);
    EXPECT_FALSE(Salvando);
    EXPECT_EQ(f.Posicao(), Jogada);
    // The opened position replaces the start as well as the table, and the previous table stays
    // reachable through one more undo step.
    EXPECT_EQ(f.Inicio(), Jogada);
    EXPECT_EQ(f.Desfazer(), Antes + 1);
    EXPECT_TRUE(f.Erros.empty());
}

TEST_F(Atalhos, CtrlSSalvaAPosicaoMostrada)
{
    bool Salvando = false;
    f.AoEscolherArquivo = [&](const TFileDialog& d) -> std::optional<QString> {
        Salvando = d.Saving();
        return Arquivo("salvo.tvn");
    };
    const int Antes = f.Desfazer();
    f.Tecla(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Salvando);
    TStringList Lido;
    // The saved file is read back line by line, so the check covers the bytes that reached the
    // disk and not just the dialog.
    Lido.LoadFromFile(Arquivo("salvo.tvn"));
    QStringList Linhas;
    for (int i = 0; i < Lido.Count(); ++i)
        Linhas << Lido[i];
    EXPECT_EQ(Linhas, Base);
    EXPECT_EQ(f.Desfazer(), Antes);
}

TEST_F(Atalhos, CtrlIVoltaAoInicioDepoisDeUmaJogada)
{
    // A click on the stock turns its top card onto the waste.
    QTest::mouseClick(f.Janela(), Qt::LeftButton, {}, QPoint(53, 65));
    // Without this a click that missed the stock would leave Base on the table, and the restart
    // would seem to work without doing anything.
    ASSERT_NE(f.Posicao(), Base);
    const int Antes = f.Desfazer();
    f.Tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(f.Posicao(), Base);
    // A restart adds a step instead of clearing the history, so the player can undo it.
    EXPECT_EQ(f.Desfazer(), Antes + 1);
}

TEST_F(Atalhos, F2EscolheACorDaMesa)
{
    f.CorEscolhida = 0x336699;
    f.Tecla(Qt::Key_F2);
    ASSERT_EQ(f.CoresPedidas.size(), 1u);
    // The dialog is offered the colour the table has before the answer is applied.
    EXPECT_EQ(f.CoresPedidas[0], clAppWorkSpace);
    EXPECT_EQ(f->Color(), 0x336699u);
}

TEST_F(Atalhos, F1MostraOSobre)
{
    f.Tecla(Qt::Key_F1);
    ASSERT_EQ(f.Informacoes.size(), 1u);
    const QStringList Linhas = f.Informacoes[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(Linhas.size(), 8);
    EXPECT_EQ(Linhas.mid(0, 6), (QStringList{"", "Software:\tTolvena", QString::fromUtf8("Versão:\t\t1.0"), "", "", ""}));
    for (const QString& Credito : Linhas.mid(6)) {
        EXPECT_FALSE(Credito.trimmed().isEmpty());
        EXPECT_FALSE(Credito.contains(QLatin1Char('\n')) || Credito.contains(QLatin1Char('\r')));
    }
}

TEST_F(Atalhos, AltF4FechaAJanela)
{
    ASSERT_TRUE(f.Widget()->isVisible());
    f.Tecla(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(f.Widget()->isVisible());
}

// The option lives in three places that must agree: the menu's check mark, the window's own
// property and each pile. The pile's name is printed on failure.
void EsperarDeslizar(TJanela& f, bool Valor)
{
    EXPECT_EQ(f->DeslisarCartas1()->Checked(), Valor);
    EXPECT_EQ(f->DeslisarCartas(), Valor);
    for (TMonte* m : f.Pilhas())
        EXPECT_EQ(m->Deslizar(), Valor) << m->Name().toStdString();
}

TEST(OpcaoDeslizar, F5DesligaELigaEmTodasAsPilhas)
{
    TJanela f(true);
    EsperarDeslizar(f, true);
    f.Tecla(Qt::Key_F5);
    EsperarDeslizar(f, false);
    // The second press shows that the key toggles the option rather than just switching it off.
    f.Tecla(Qt::Key_F5);
    EsperarDeslizar(f, true);
}

// ---- the right button ----

TEST(BotaoDireito, AbreOMenuNaSolturaEOItemEscolhidoRoda)
{
    TJanela f;
    const QPoint Mesa(250, 70);
    QTest::mousePress(f.Janela(), Qt::RightButton, {}, Mesa);
    EXPECT_EQ(f.MenusAbertos, 0);
    QTest::mouseRelease(f.Janela(), Qt::RightButton, {}, Mesa);
    EXPECT_EQ(f.MenusAbertos, 1);
    EXPECT_TRUE(f.Informacoes.empty());

    // Escolher opens the menu again to pick the item, hence the count of 2; the first opening
    // chose nothing and ran nothing.
    f.Escolher(QStringLiteral("Sobre1"));
    EXPECT_EQ(f.MenusAbertos, 2);
    EXPECT_EQ(f.Informacoes.size(), 1u);
}

TEST(TecladoAbreOMenu, TeclaMenuEShiftF10AbremOMesmoMenuDoBotaoDireito)
{
    TJanela f;
    std::vector<TPopupMenu*> Abertos;
    // The item returned here is the one that runs, so two openings must leave two messages, and
    // both must show the same menu object.
    f.AoAbrirMenu = [&](TPopupMenu& Menu) {
        Abertos.push_back(&Menu);
        return TJanela::Procurar(Menu.Items(), QStringLiteral("Sobre1"));
    };
    f.Tecla(Qt::Key_Menu);
    f.Tecla(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(Abertos, (std::vector<TPopupMenu*>{f->PopupMenu1(), f->PopupMenu1()}));
    EXPECT_EQ(f.Informacoes.size(), 2u);
}

// A drag with the right button. Deslocamento is counted from the press point; Coluna and Lugar are
// where the card must be when the menu opens, and Fotos is how many undo steps the drag adds.
struct ArrastoDireito {
    const char* Caso;
    QPoint Deslocamento;
    int Coluna;
    TPoint Lugar;
    int Fotos;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// failures then show the case name instead of raw bytes.
void PrintTo(const ArrastoDireito& c, std::ostream* os) { *os << c.Caso; }

class BotaoDireitoArrastando : public ::testing::TestWithParam<ArrastoDireito> {};

// The menu would grab the mouse if it opened before the card's own release: the card has
// to be settled by then.
TEST_P(BotaoDireitoArrastando, ACartaAssentaAntesDoMenu)
{
    const ArrastoDireito& c = GetParam();
    TJanela f;
    f.Mostrar(ValeSobreDama);
    TCarta* Vale = f->Montes(2)->Topo();
    ASSERT_EQ(Vale->Valor(), QStringLiteral("J"));
    ASSERT_EQ(Vale->Top(), 138);
    TMonte* MonteNoMenu = nullptr;
    // This and its neighbours start with values that no case expects, so a menu handler that never
    // ran cannot pass.
    TPoint LugarNoMenu{-1, -1};
    bool ArrastandoNoMenu = true;
    // The card is sampled inside the callback, as the state after the release would not show which
    // came first. Returning null picks no item, so the undo count reflects the drag alone.
    f.AoAbrirMenu = [&](TPopupMenu&) -> TMenuItem* {
        MonteNoMenu = Vale->Monte();
        LugarNoMenu = {Vale->Left(), Vale->Top()};
        ArrastandoNoMenu = Vale->Arrastando();
        return nullptr;
    };
    const int Antes = f.Desfazer();
    const QPoint De(149, 198);
    QTest::mouseMove(f.Janela(), De);
    QTest::mousePress(f.Janela(), Qt::RightButton, {}, De);
    // The path is walked in quarters so that the card sees a real drag: for -96 the x offsets are
    // -24, -48, -72 and -96, the last ending exactly on the release point.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(f.Janela(), De + c.Deslocamento * i / 4);
    QTest::mouseRelease(f.Janela(), Qt::RightButton, {}, De + c.Deslocamento);

    EXPECT_EQ(f.MenusAbertos, 1);
    EXPECT_EQ(MonteNoMenu, f->Montes(c.Coluna));
    EXPECT_EQ(LugarNoMenu.X, c.Lugar.X);
    EXPECT_EQ(LugarNoMenu.Y, c.Lugar.Y);
    EXPECT_FALSE(ArrastandoNoMenu);
    EXPECT_EQ(f.Desfazer(), Antes + c.Fotos);
}

// In SobreADama the card starts at (106, 138) and the drag alone would leave it at (10, 135); the
// expected (10, 153) is its settled place on column 1. DeVolta lets go away from the columns, so
// the card returns to its start and no undo step is added. The case names become part of the test
// names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Casos, BotaoDireitoArrastando,
                         ::testing::Values(ArrastoDireito{"SobreADama", QPoint(-96, -3), 1, {10, 153}, 1},
                                           ArrastoDireito{"DeVolta", QPoint(300, 200), 2, {106, 138}, 0}),
                         [](const auto& i) { return std::string(i.param.Caso); });

// ---- table colour ----

// The cut corners of a card, relative to its top left.
constexpr std::array<QPoint, 12> Cantos = {{{0, 0}, {0, 1}, {1, 0}, {85, 0}, {85, 1}, {84, 0},
                                            {85, 119}, {85, 118}, {84, 119}, {0, 119}, {0, 118}, {1, 119}}};

// Carta must have all four corners uncovered, since the pixels are read from the drawn window and
// a card on top would be sampled instead.
void EsperarCantosDaCor(TJanela& f, const TCarta* Carta, TColor Cor)
{
    for (const QPoint& p : Cantos)
        EXPECT_EQ(Pixel(*f.F, Carta->Left() + p.x(), Carta->Top() + p.y()), Cor) << p.x() << "," << p.y();
}

TEST(CorDaMesa, ConfirmarMudaMesaECantosCancelarNaoMudaNada)
{
    TJanela f;
    f.Mostrar(Base);
    // Alone on column 1, so every corner of it shows.
    const TCarta* Dama = f->Montes(1)->Topo();
    const int Fotos = f.Desfazer();
    EsperarCantosDaCor(f, Dama, clAppWorkSpace);

    // An empty answer stands for Cancel: the dialog is still asked once, but neither the property
    // nor the pixels may change.
    f.CorEscolhida = std::nullopt;
    f.Escolher(QStringLiteral("CordoSegundoPlano1"));
    ASSERT_EQ(f.CoresPedidas, std::vector<TColor>{clAppWorkSpace});
    EXPECT_EQ(f->Color(), clAppWorkSpace);
    EsperarCantosDaCor(f, Dama, clAppWorkSpace);

    f.CorEscolhida = 0x206040;
    f.Escolher(QStringLiteral("CordoSegundoPlano1"));
    EXPECT_EQ(f->Color(), 0x206040u);
    EXPECT_EQ(Pixel(*f.F, 250, 70), 0x206040u);
    EsperarCantosDaCor(f, Dama, 0x206040);

    // The dialog opens on the colour in use.
    f.Tecla(Qt::Key_F2);
    ASSERT_EQ(f.CoresPedidas.size(), 3u);
    // Index 2 is the third request, after the cancelled and the confirmed one. The undo count
    // below is still the first one, as colour is not part of the game's history.
    EXPECT_EQ(f.CoresPedidas[2], 0x206040u);
    EXPECT_EQ(f.Desfazer(), Fotos);
}

// ---- corners and sliding across rebuilds ----

void EsperarCantos(TJanela& f, bool Arredondados)
{
    EXPECT_EQ(f->CantosArredondados1()->Checked(), Arredondados);
    ASSERT_EQ(f->Baralho()->Count(), 52);
    int Vistas = 0;
    for (int i = 0; i < 52; ++i) {
        const TCarta* c = f->Baralho()->Cartas(i);
        EXPECT_EQ(c->CantosArredondatos(), Arredondados);
        // A card whose top left pixel is hidden by another has only its property checked; its
        // pixel would belong to the card above.
        if (f->ControlAtPos({c->Left(), c->Top()}) != c)
            continue;
        ++Vistas;
        EXPECT_EQ(Pixel(*f.F, c->Left(), c->Top()), Arredondados ? f->Color() : clBlack);
    }
    // Keeps the skip above from emptying the test: if hardly any card were found on top, the pixel
    // checks would prove nothing.
    EXPECT_GE(Vistas, 8);
}

TEST(Opcoes, CantosQuadradosEDeslizarDesligadoSobrevivemAsReconstrucoes)
{
    QTemporaryDir Pasta;
    const QString Arquivo = Pasta.filePath(QStringLiteral("jogada.tvn"));
    const QString Solto = Pasta.filePath(QStringLiteral("base.tvn"));
    GravarPosicao(Arquivo, Jogada);
    GravarPosicao(Solto, Base);

    TJanela f(true);
    EsperarCantos(f, true);
    f.Escolher(QStringLiteral("CantosArredondados1"));
    EsperarCantos(f, false);
    f.Tecla(Qt::Key_F5);

    f.AoEscolherArquivo = [&](const TFileDialog&) -> std::optional<QString> { return Arquivo; };
    // The order matters, as each step starts from the table the last one left: desfazer takes back
    // novo jogo, and soltar comes last so that the table ends on Base.
    const std::vector<std::pair<const char*, std::function<void()>>> Reconstrucoes = {
        {"novo jogo", [&] { f.Tecla(Qt::Key_N, Qt::ControlModifier); }},
        {"desfazer", [&] { f.Tecla(Qt::Key_Z, Qt::ControlModifier); }},
        {"reiniciar", [&] { f.Tecla(Qt::Key_I, Qt::ControlModifier); }},
        {"abrir", [&] { f.Tecla(Qt::Key_A, Qt::ControlModifier); }},
        {"soltar", [&] { f->WMDropFiles({Solto}); }},
    };
    for (const auto& [Nome, Fazer] : Reconstrucoes) {
        SCOPED_TRACE(Nome);
        const QStringList Antes = f.Posicao();
        Fazer();
        EXPECT_TRUE(f.Erros.empty());
        EsperarCantos(f, false);
        EsperarDeslizar(f, false);
        // Proves that the step really changed the table; otherwise a key that did nothing would
        // keep both options and pass.
        EXPECT_NE(f.Posicao(), Antes);
    }
    EXPECT_EQ(f.Posicao(), Base);

    // After five rebuilds the menu item must still reach the cards now in the deck, and not ones
    // from an earlier table.
    f.Escolher(QStringLiteral("CantosArredondados1"));
    EsperarCantos(f, true);
}

} // namespace
