#pragma once
// The game window: the table with its thirteen piles, the deal, and the handlers that
// carry the rules of Klondike and the moves of the cards.

#include "Cartas.h"
#include "CursorTeclado.h"
#include "Form.h"
#include "Montes.h"

#include <array>
#include <memory>

class TMenuItem;
class TColorDialog;
class TOpenDialog;
class TPopupMenu;
class TSaveDialog;
class TStackStrings;
class TStringList;

class TfrmTolvena : public TForm {
public:
    explicit TfrmTolvena(TComponent* AOwner);
    ~TfrmTolvena() override;

    // Start-up and table.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void DarCartas();
    void CriarFechadas();
    void CriarAbertas();
    void CriarFundacoes();
    void CriarColuna(int i);
    void PrepararCartas();
    void ColunaGetPosicao(TMonte* Monte, TPoint& Posicao);
    void AplicarDeslizar(bool Value);
    void SetDeslisarCartas(bool Value) { FDeslisarCartas = Value; }
    void LiberarMesa();
    void Novo1Click(TObject* Sender);

    // Klondike rules.
    void FechadasAfterAdd(TMonte* Monte, TCarta* Carta);
    void AbertasAfterAdd(TMonte* Monte, TCarta* Carta);
    void CartaFechadaClick(TObject* Sender);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColunaAfterRemove(TMonte* Monte, TCarta* Carta);
    void ColunaAceita(TMonte* Monte, TCarta* Carta, bool& Resposta);
    void FundacaoAceita(TMonte* Monte, TCarta* Carta, bool& Resposta);

    // Drag, drop and double click.
    void CartaAfterTurnFace(TObject* Sender);
    void CartaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TrazerMonteParaFrente(TCarta* Carta);
    void CartaMove(TObject* Sender);
    static bool Perto(TPoint A, TPoint B);
    void CartaAfterMove(TObject* Sender);
    void MoverPilha(TCarta* Carta, TMonte* Monte);
    // A drop that Monte takes: one undo snapshot, then the card and those above it move.
    bool Levar(TCarta* Carta, TMonte* Monte);
    void CartaDblClick(TObject* Sender);

    // Keyboard play. One pile holds the cursor (see CursorTeclado.h); the cursor shows
    // from the first key until the mouse is pressed on the table, and keeps its pile when
    // the table is rebuilt.
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    // Within the face-up cards of its pile, even after the mouse changed the table.
    TCursorTeclado Cursor() const;
    bool CursorVisivel() const { return FCursorVisivel; }
    TMonte* MonteDoLugar(int Lugar) const;
    TMonte* MonteDoCursor() const { return MonteDoLugar(FCursor.Lugar); }
    // The face-up card the cursor rests on; null on the stock and on an empty pile.
    TCarta* CartaDoCursor() const;
    // The bottom card of those in hand, or null.
    TCarta* Pegada() const { return FPegada; }
    // After the cursor moved to another card or pile, showed or hid, or the table under it
    // was rebuilt.
    void SetAfterCursor(TNotifyEvent Value) { FAfterCursor = std::move(Value); }
    // After each key that acts on the table, with what it did.
    void SetAfterJogadaTeclado(TJogadaTecladoEvent Value) { FAfterJogadaTeclado = std::move(Value); }
    void EsconderCursor();

    // Position text, files, undo and restart.
    static QString CodigoCarta(const TCarta* Carta);
    // The rank text for a code's first character; empty for a character that names none.
    static QString ValorDoCodigo(QChar Caractere);
    void EscreverPosicao(TStringList& Lista) const;
    // Refuses a malformed text with a message and leaves the table as it was.
    void LerPosicao(const TStringList& Lista);
    void SalvarArquivo(const QString& NomeArquivo);
    void AbrirArquivo(const QString& NomeArquivo);
    void Salvar1Click(TObject* Sender);
    void Abrir1Click(TObject* Sender);
    void PushDesfazer();
    void GuardarInicio();
    void Reiniciar();
    void Reiniciar1Click(TObject* Sender);
    void Desfazer1Click(TObject* Sender);

    // What a screen reader hears (Acessibilidade.cpp).
    int AccessibleGroupCount() const override;
    TAccessibleGroup* AccessibleGroup(int Index) const override;
    void MonteGetNome(TMonte* Monte, QString& Nome);
    // The keyboard's cursor is the reader's focus; each key's act, and the commands that
    // rebuild the table, are told in a few words.
    void CursorAcessivel();
    void AnunciarJogada(const TJogadaTeclado& Jogada);

    // Desktop integration.
    void RegistrarExtensao(const QString& Ext);
    void WMDropFiles(const std::vector<QString>& Arquivos);

    // Menu and options.
    void CordoSegundoPlano1Click(TObject* Sender);
    void CantosArredondados1Click(TObject* Sender);
    void DeslisarCartas1Click(TObject* Sender);
    void Sobre1Click(TObject* Sender);
    void Sair1Click(TObject* Sender);

    // The table as it stands, for whoever inspects it (tests, the position writer).
    bool DeslisarCartas() const { return FDeslisarCartas; }
    TBaralho* Baralho() const { return FBaralho; }
    TMonte* Fechadas() const { return FFechadas; }
    TMonte* Montes(int i) const { return FMontes.at(static_cast<std::size_t>(i)); }
    // The pile the rules' table names: the stock is FFechadas, the rest lie in FMontes.
    TMonte* MonteDaMesa(regras::TMonteId Monte) const
    {
        const int i = regras::Info(Monte).IndiceFMontes;
        return i < 0 ? FFechadas : FMontes.at(static_cast<std::size_t>(i));
    }
    TPoint OrigemCarta() const { return FOrigemCarta; }
    TPopupMenu* PopupMenu1() const { return FPopupMenu1; }
    TStackStrings* Desfazer() const { return FDesfazer.get(); }
    const TStringList* Inicio() const { return FInicio.get(); }
    TOpenDialog* OpenDialog1() const { return FOpenDialog1; }
    TSaveDialog* SaveDialog1() const { return FSaveDialog1; }
    TColorDialog* ColorDialog1() const { return FColorDialog1; }
    TMenuItem* CantosArredondados1() const { return FCantosArredondados1; }
    TMenuItem* DeslisarCartas1() const { return FDeslisarCartas1; }

private:
    void CriarMenu();
    void CriarDialogos();
    TCarta* CartaDoCodigo(const QString& Codigo) const;
    void AplicarCantos();
    TMenuItem* CriarItem(TMenuItem* Pai, const QString& Nome, const QString& Caption,
                         unsigned short ShortCut = 0, TNotifyEvent OnClick = nullptr);

    int CartasAbertas(int Lugar) const;
    void AgirNoCursor(bool Enter);
    void VirarMonte();
    void VoltarDescarte();
    void Devolver();
    void Jogada(TAtoTeclado Ato, TMonte* Origem, TMonte* Destino, TCarta* Carta, int Quantas);
    void CursorAposMesaNova();
    void AtualizarCursor(bool Forcar);

    TCursorTeclado FCursor;
    bool FCursorVisivel = false;
    TCarta* FPegada = nullptr;
    // What AfterCursor last told, to tell only changes.
    TCursorTeclado FCursorAvisado;
    const TCarta* FCartaAvisada = nullptr;
    bool FVisivelAvisado = false;
    TNotifyEvent FAfterCursor;
    TJogadaTecladoEvent FAfterJogadaTeclado;
    bool FDeslisarCartas = false;
    std::unique_ptr<TStackStrings> FDesfazer;
    TBaralho* FBaralho = nullptr;
    TMonte* FFechadas = nullptr;
    // 0 the waste, 1..7 the columns left to right, 8..11 the foundations left to right.
    std::array<TMonte*, 12> FMontes{};
    TPoint FOrigemCarta;
    std::unique_ptr<TStringList> FInicio;
    TPopupMenu* FPopupMenu1 = nullptr;
    TOpenDialog* FOpenDialog1 = nullptr;
    TSaveDialog* FSaveDialog1 = nullptr;
    TColorDialog* FColorDialog1 = nullptr;
    TMenuItem* FCantosArredondados1 = nullptr;
    TMenuItem* FDeslisarCartas1 = nullptr;
};
