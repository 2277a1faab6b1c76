#pragma once
// The game window: the table with its thirteen piles, the deal, and the handlers that
// carry the rules of Klondike and the moves of the cards.

#include "Cartas.h"
#include "Form.h"

#include <array>

class TPopupMenu;
class TMenuItem;

class TfrmTolvena : public TForm {
public:
    explicit TfrmTolvena(TComponent* AOwner);
    ~TfrmTolvena() override;

    // Start-up and table.
    void FormCreate(TObject* Sender);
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
    void CartaDblClick(TObject* Sender);

    // The table as it stands, for whoever inspects it (tests, the position writer).
    bool DeslisarCartas() const { return FDeslisarCartas; }
    TBaralho* Baralho() const { return FBaralho; }
    TMonte* Fechadas() const { return FFechadas; }
    TMonte* Montes(int i) const { return FMontes.at(static_cast<std::size_t>(i)); }
    TPoint OrigemCarta() const { return FOrigemCarta; }
    TPopupMenu* PopupMenu1() const { return FPopupMenu1; }

private:
    void CriarMenu();
    TMenuItem* CriarItem(const QString& Nome, const QString& Caption, unsigned short ShortCut,
                         TNotifyEvent OnClick);

    bool FDeslisarCartas = false;
    TBaralho* FBaralho = nullptr;
    TMonte* FFechadas = nullptr;
    // 0 the waste, 1..7 the columns left to right, 8..11 the foundations left to right.
    std::array<TMonte*, 12> FMontes{};
    TPoint FOrigemCarta;
    TPopupMenu* FPopupMenu1 = nullptr;
};
