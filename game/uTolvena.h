#pragma once
// The game window: the table with its thirteen piles, the deal, and the handlers that
// carry the rules of Klondike and the moves of the cards.

#include "Cartas.h"
#include "CursorTeclado.h"
#include "Dica.h"
#include "Form.h"
#include "Montes.h"

#include <array>
#include <memory>
#include <optional>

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
    // A drop that Monte takes: one undo snapshot, then the card moves, with those above it
    // when Monte is a column.
    bool Levar(TCarta* Carta, TMonte* Monte);
    // Lays the card where its pile puts it, the cards above it following.
    void Assentar(TCarta* Carta);
    bool EhFundacao(const TMonte* Monte) const;
    bool EhColuna(const TMonte* Monte) const;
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

    // The hint (DicaMesa.cpp): the next move of a winning line, marked, told and under the
    // cursor; where a lost game was lost; and new deals that the solver proves won.
    void Dica1Click(TObject* Sender);
    // Tests answer in the solver's place; what was known is forgotten.
    void SetResolvedor(dica::TResolvedor Value)
    {
        FDicas.reset();
        FResolvedor = std::move(Value);
    }
    // A hint is being searched for.
    bool DicaPendente() const { return FDicas && FDicas->Ocupado(); }
    // The act the marks show, until the table changes.
    const std::optional<dica::TLance>& DicaMostrada() const { return FDicaMostrada; }
    // The table is about to change, or has been rebuilt: the hint's search and marks go.
    void MesaMudou();
    // The position text as a file holds it, lines ended by CR LF.
    std::string TextoDaMesa() const;
    // New game while "Só jogos com solução" is on: shuffles are proved off the window's
    // thread, one after another up to a bound, until the solver proves one won; that deal
    // then takes the table. The window plays on meanwhile; Open, Restart, Undo or another
    // New game drop the search.
    void ProcurarJogoComSolucao();
    bool JogoNovoPendente() const { return FJogoNovo.Busy(); }
    // How many shuffles the last New game took.
    int Embaralhadas() const { return FEmbaralhadas; }
    TMenuItem* SoJogosComSolucao1() const { return FSoJogosComSolucao1; }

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
    // Which of the table's piles Monte is; nothing for a pile of no table.
    std::optional<regras::TMonteId> IdDaMesa(const TMonte* Monte) const;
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
    dica::TDicas& Dicas();
    void MostrarDica(const dica::TDica& Dica);
    // Lays the proved deal (or the last one tried) on the table.
    void DarJogoNovo(const std::string& Texto, const dica::TResposta& Prova, int Embaralhadas);
    // Marks the move and puts the cursor on it; says what it is, as in "Sete de Copas da
    // Coluna 2 para a Coluna 5"; nothing when the table holds no such move.
    std::optional<QString> MarcarLance(const dica::TLance& Lance);
    bool HaJogada() const;
    bool JogoTerminado() const;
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
    std::array<TMonte*, 12> FMontes {};
    TPoint FOrigemCarta;
    std::unique_ptr<TStringList> FInicio;
    TPopupMenu* FPopupMenu1 = nullptr;
    TOpenDialog* FOpenDialog1 = nullptr;
    TSaveDialog* FSaveDialog1 = nullptr;
    TColorDialog* FColorDialog1 = nullptr;
    TMenuItem* FCantosArredondados1 = nullptr;
    TMenuItem* FDeslisarCartas1 = nullptr;
    TMenuItem* FSoJogosComSolucao1 = nullptr;
    dica::TResolvedor FResolvedor = dica::ResolverComSolver;
    int FEmbaralhadas = 0;
    std::optional<dica::TLance> FDicaMostrada;
    // Its answer runs on the window's objects: gone, with its search stopped, before them.
    TBackgroundTask FJogoNovo;
    // Last: its searches are stopped and waited for before anything else of the window goes.
    std::unique_ptr<dica::TDicas> FDicas;
};
