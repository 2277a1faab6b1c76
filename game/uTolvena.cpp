#include "uTolvena.h"

#include "Application.h"
#include "Dialogs.h"
#include "Disposicao.h"
#include "Menus.h"
#include "StackStrings.h"
#include "StringList.h"
#include "SysUtils.h"

TfrmTolvena::TfrmTolvena(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption(QStringLiteral("Tolvena"));
    SetClientSize(disposicao::Largura, disposicao::Altura);
    SetColor(disposicao::Cor);
    SetMinSize(690, 510);
    Canvas()->Font()->SetName(QStringLiteral("Tahoma"));
    Canvas()->Font()->SetPixelHeight(11);
    // The sizes a title bar, a window list and a switcher draw, up to 64 pixels at scale 2;
    // launchers take the larger themed icons of the desktop entry. A 256-pixel picture
    // here would cost the start half a megabyte for a moment.
    SetIcon({ QStringLiteral(":/icon/tolvena-32.png"), QStringLiteral(":/icon/tolvena-64.png"),
        QStringLiteral(":/icon/tolvena-128.png") });
    CriarMenu();
    CriarDialogos();
    SetOnCreate([this](TObject* Sender) { FormCreate(Sender); });
    SetOnDestroy([this](TObject* Sender) { FormDestroy(Sender); });
    SetOnDropFiles([this](TObject*, const std::vector<QString>& Arquivos) { WMDropFiles(Arquivos); });
    SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        FormMouseUp(Sender, Button, Shift, X, Y);
    });
    // Cards pressed hide the cursor in CartaMouseDown; this is the bare table.
    SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int) { EsconderCursor(); });
    SetOnKeyDown([this](TObject* Sender, TKey& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); });
    SetAfterCursor([this](TObject*) { CursorAcessivel(); });
    SetAfterJogadaTeclado([this](TObject*, const TJogadaTeclado& Jogada) { AnunciarJogada(Jogada); });
}

TfrmTolvena::~TfrmTolvena()
{
    // Run here, while this class's members still exist, because FormDestroy resets FDesfazer and
    // FInicio.
    DoDestroy();
}

void TfrmTolvena::CriarDialogos()
{
    const QString Filtro = QStringLiteral("Arquivos do Tolvena (*.tvn)|*.tvn|Todos os Arquivos (*.*)|*.*");
    FOpenDialog1 = new TOpenDialog(this);
    FOpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    FOpenDialog1->SetDefaultExt(QStringLiteral("tvn"));
    FOpenDialog1->SetFilter(Filtro);
    FSaveDialog1 = new TSaveDialog(this);
    FSaveDialog1->SetName(QStringLiteral("SaveDialog1"));
    FSaveDialog1->SetDefaultExt(QStringLiteral("tvn"));
    FSaveDialog1->SetFilter(Filtro);
    // A position must never silently take the place of a file the player already has.
    FSaveDialog1->SetOverwritePrompt(true);
}

void TfrmTolvena::FormCreate(TObject*)
{
    DragAcceptFiles(true);
    // Nothing on screen waits for the registration: it runs once the table is shown, and a
    // refusal is reported over it.
    AfterFirstFrame([this] { RegistrarExtensao(QStringLiteral("tvn")); });
    FInicio = std::make_unique<TStringList>();
    FDesfazer = std::make_unique<TStackStrings>();
    FDesfazer->SetLimite(50);
    DarCartas();
    SetDeslisarCartas(true);
    AplicarDeslizar(FDeslisarCartas);
    if (ParamCount() < 1) {
        PushDesfazer();
    } else {
        try {
            AbrirArquivo(ParamStr(1));
        } catch (...) {
            // The reader refuses before it touches the table, so the deal still stands: it
            // starts the game as it would without a file, and Restart and Undo have a
            // position to go back to. The error still reaches the player.
            PushDesfazer();
            GuardarInicio();
            throw;
        }
    }
    GuardarInicio();
}

void TfrmTolvena::FormDestroy(TObject*)
{
    FDesfazer.reset();
    FInicio.reset();
}

void TfrmTolvena::DarCartas()
{
    FBaralho = new TBaralho(this);
    FBaralho->SetCuringaCount(0);
    FBaralho->Embaralhar();
    FBaralho->SetParent(this);
    CriarFechadas();
    // Wired before any card turns, so that turning one up makes it draggable.
    PrepararCartas();
    for (int i = 0; i <= 23; ++i)
        FBaralho->Cartas(i)->SetMonte(FFechadas);
    CriarAbertas();
    CriarFundacoes();
    // Cards 0 to 23 went to the stock; the columns take the other 28 (1 + 2 + ... + 7). Column 3,
    // for example, gets cards 27, 28 and 29, and just 29 is turned up.
    int n = 24;
    for (int c = 1; c <= 7; ++c) {
        CriarColuna(c);
        for (int k = 1; k <= c; ++k) {
            TCarta* Carta = FBaralho->Cartas(n);
            Carta->SetMonte(FMontes[static_cast<std::size_t>(c)]);
            if (k == c)
                Carta->SetFaceParaCima(true);
            ++n;
        }
    }
    // Comes last because the cursor may rest on any pile, and that pile must exist by now.
    CursorAposMesaNova();
}

void TfrmTolvena::CriarFechadas()
{
    FFechadas = new TMonte(this);
    FFechadas->SetCanvas(Canvas());
    FFechadas->SetTop(disposicao::LugarFechadas().Y);
    FFechadas->SetLeft(disposicao::LugarFechadas().X);
    // Set before any card is added, so that each card entering the stock is turned down and given
    // its click.
    FFechadas->SetAfterAdd([this](TMonte* M, TCarta* C) { FechadasAfterAdd(M, C); });
    FFechadas->SetName(QStringLiteral("Fechadas"));
    FFechadas->SetGetNome([this](TMonte* M, QString& N) { MonteGetNome(M, N); });
}

void TfrmTolvena::CriarAbertas()
{
    FMontes[0] = new TMonte(this);
    FMontes[0]->SetCanvas(Canvas());
    FMontes[0]->SetTop(disposicao::LugarAbertas().Y);
    FMontes[0]->SetLeft(disposicao::LugarAbertas().X);
    FMontes[0]->SetAfterAdd([this](TMonte* M, TCarta* C) { AbertasAfterAdd(M, C); });
    FMontes[0]->SetName(QStringLiteral("Abertas"));
    FMontes[0]->SetGetNome([this](TMonte* M, QString& N) { MonteGetNome(M, N); });
}

void TfrmTolvena::CriarFundacoes()
{
    for (int i = 1; i <= 4; ++i) {
        TMonte* F = new TMonte(this);
        FMontes[static_cast<std::size_t>(7 + i)] = F;
        F->SetCanvas(Canvas());
        F->SetTop(disposicao::LugarFundacao(i).Y);
        F->SetLeft(disposicao::LugarFundacao(i).X);
        F->SetAceitaCarta([this](TMonte* M, TCarta* C, bool& R) { FundacaoAceita(M, C, R); });
        F->SetGetNome([this](TMonte* M, QString& N) { MonteGetNome(M, N); });
    }
}

void TfrmTolvena::CriarColuna(int i)
{
    TMonte* K = new TMonte(this);
    FMontes[static_cast<std::size_t>(i)] = K;
    K->SetCanvas(Canvas());
    K->SetTop(disposicao::LugarColuna(i).Y);
    K->SetLeft(disposicao::LugarColuna(i).X);
    // Of the piles built here, just the columns have a position handler, since their cards fan
    // downward.
    K->SetGetPosicao([this](TMonte* M, TPoint& P) { ColunaGetPosicao(M, P); });
    K->SetAfterRemove([this](TMonte* M, TCarta* C) { ColunaAfterRemove(M, C); });
    K->SetAceitaCarta([this](TMonte* M, TCarta* C, bool& R) { ColunaAceita(M, C, R); });
    K->SetGetNome([this](TMonte* M, QString& N) { MonteGetNome(M, N); });
}

void TfrmTolvena::PrepararCartas()
{
    for (int i = 0; i < FBaralho->Count(); ++i) {
        TCarta* Carta = FBaralho->Cartas(i);
        Carta->SetFixo(true);
        Carta->SetAfterTurnFace([this](TObject* S) { CartaAfterTurnFace(S); });
        Carta->SetOnMouseDown([this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
            CartaMouseDown(S, B, Sh, X, Y);
        });
        Carta->SetOnMove([this](TObject* S) { CartaMove(S); });
        Carta->SetAfterMove([this](TObject* S) { CartaAfterMove(S); });
        Carta->SetOnDblClick([this](TObject* S) { CartaDblClick(S); });
    }
}

void TfrmTolvena::ColunaGetPosicao(TMonte* Monte, TPoint& Posicao)
{
    // Measured from the card beneath, not from the slot.
    const TCarta* P = Monte->Abaixo(Monte->Topo());
    // The first card of a column has none beneath it, so Posicao keeps the value it came with. X
    // is left as given in both cases.
    if (P)
        Posicao.Y = P->Top() + (P->FaceParaCima() ? disposicao::DegrauAberta : disposicao::DegrauFechada);
}

// Dereferences the stock and all twelve entries of FMontes, so the whole table must exist.
void TfrmTolvena::AplicarDeslizar(bool Value)
{
    FFechadas->SetDeslizar(Value);
    FMontes[0]->SetDeslizar(Value);
    for (int i = 8; i <= 11; ++i)
        FMontes[static_cast<std::size_t>(i)]->SetDeslizar(Value);
    for (int i = 1; i <= 7; ++i)
        FMontes[static_cast<std::size_t>(i)]->SetDeslizar(Value);
}

void TfrmTolvena::LiberarMesa()
{
    // The deck goes first; cards that the piles still hold afterwards are deleted with their pile
    // below.
    delete FBaralho;
    FBaralho = nullptr;
    // Freeing a component takes it out of the window's list, hence the backward walk.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        if (i >= ComponentCount())
            continue;
        // The dialogs are owned by the window too and must survive a new table, so just the piles
        // are picked out.
        auto* Monte = dynamic_cast<TMonte*>(Components(i));
        if (!Monte)
            continue;
        for (int k = Monte->Count() - 1; k >= 0; --k)
            delete Monte->Cartas(k);
        delete Monte;
    }
    // Null pointers mark the table as down: AtualizarCursor tests for them and does nothing.
    FFechadas = nullptr;
    FMontes.fill(nullptr);
}

void TfrmTolvena::Novo1Click(TObject*)
{
    if (FSoJogosComSolucao1->Checked()) {
        ProcurarJogoComSolucao();
        return;
    }
    FJogoNovo.Cancel();
    PushDesfazer();
    AplicarDeslizar(false);
    LiberarMesa();
    DarCartas();
    FEmbaralhadas = 1;
    AplicarDeslizar(FDeslisarCartas);
    AplicarCantos();
    GuardarInicio();
    Announce(QStringLiteral("Novo jogo"));
}
