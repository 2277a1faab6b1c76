// The popup menu and the options it carries: table colour, card corners, sliding.

#include "uTolvena.h"

#include "Dialogs.h"
#include "Menus.h"

#include <QStringList>

// Builds the window's popup menu and carries out the choices made in it. CriarMenu makes each
// entry through CriarItem and binds it to a handler method of the form. The corner setting has no
// field of its own here: AplicarCantos reads it from the menu item's check mark, so CriarMenu must
// have run before the cards are styled. Sliding is also stored through SetDeslisarCartas, because
// loading a position switches it off for a while and then restores it.
TMenuItem* TfrmTolvena::CriarItem(TMenuItem* Pai, const QString& Nome, const QString& Caption,
    unsigned short ShortCut, TNotifyEvent OnClick)
{
    auto* Item = new TMenuItem(this);
    Item->SetName(Nome);
    Item->SetCaption(Caption);
    Item->SetShortCut(ShortCut);
    Item->SetOnClick(std::move(OnClick));
    Pai->Add(Item);
    return Item;
}

void TfrmTolvena::CriarMenu()
{
    FPopupMenu1 = new TPopupMenu(this);
    FPopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    TMenuItem* Raiz = FPopupMenu1->Items();
    // Turns a method pointer into a TNotifyEvent. The inner lambda copies this and Handler, since
    // it is called long after CriarMenu has returned.
    auto Ligar = [this](void (TfrmTolvena::*Handler)(TObject*)) -> TNotifyEvent {
        return [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
    };
    CriarItem(Raiz, QStringLiteral("Novo1"), QStringLiteral("Novo Jogo!"), scCtrl | 'N',
        Ligar(&TfrmTolvena::Novo1Click));
    CriarItem(Raiz, QStringLiteral("Abrir1"), QStringLiteral("Abrir..."), scCtrl | 'A',
        Ligar(&TfrmTolvena::Abrir1Click));
    CriarItem(Raiz, QStringLiteral("Salvar1"), QStringLiteral("Salvar Como..."), scCtrl | 'S',
        Ligar(&TfrmTolvena::Salvar1Click));
    // A caption of "-" makes a separator, so it gets no shortcut and no handler.
    CriarItem(Raiz, QStringLiteral("N3"), QStringLiteral("-"));
    CriarItem(Raiz, QStringLiteral("Desfazer1"), QStringLiteral("Desfazer!"), scCtrl | 'Z',
        Ligar(&TfrmTolvena::Desfazer1Click));
    CriarItem(Raiz, QStringLiteral("Reiniciar1"), QStringLiteral("Reiniciar!"), scCtrl | 'I',
        Ligar(&TfrmTolvena::Reiniciar1Click));
    CriarItem(
        Raiz, QStringLiteral("Dica1"), QStringLiteral("Dica"), scCtrl | 'H', Ligar(&TfrmTolvena::Dica1Click));
    CriarItem(Raiz, QStringLiteral("N2"), QStringLiteral("-"));
    // This item is the parent of the option entries below, which are added to it and not to Raiz.
    TMenuItem* Opcoes = CriarItem(Raiz, QStringLiteral("Opes1"), QStringLiteral("Opções"));
    CriarItem(Opcoes, QStringLiteral("CordoSegundoPlano1"), QStringLiteral("Cor do Segundo Plano..."), vkF2,
        Ligar(&TfrmTolvena::CordoSegundoPlano1Click));
    FCantosArredondados1 = CriarItem(Opcoes, QStringLiteral("CantosArredondados1"),
        QStringLiteral("Cantos Arredondados"), 0, Ligar(&TfrmTolvena::CantosArredondados1Click));
    FDeslisarCartas1 = CriarItem(Opcoes, QStringLiteral("DeslisarCartas1"), QStringLiteral("Deslisar Cartas"),
        vkF5, Ligar(&TfrmTolvena::DeslisarCartas1Click));
    // Both options start on. Their handlers take Checked() as the new choice, so they rely on
    // AutoCheck having flipped the mark before OnClick runs.
    for (TMenuItem* Item : { FCantosArredondados1, FDeslisarCartas1 }) {
        Item->SetAutoCheck(true);
        Item->SetChecked(true);
    }
    // Read by each New game; off at the start.
    FSoJogosComSolucao1
        = CriarItem(Opcoes, QStringLiteral("SoJogosComSolucao1"), QStringLiteral("Só jogos com solução"));
    FSoJogosComSolucao1->SetAutoCheck(true);
    CriarItem(
        Raiz, QStringLiteral("Sobre1"), QStringLiteral("Sobre..."), vkF1, Ligar(&TfrmTolvena::Sobre1Click));
    CriarItem(Raiz, QStringLiteral("N1"), QStringLiteral("-"));
    CriarItem(
        Raiz, QStringLiteral("Sair1"), QStringLiteral("Sair"), scAlt | vkF4, Ligar(&TfrmTolvena::Sair1Click));
    SetPopupMenu(FPopupMenu1);

    FColorDialog1 = new TColorDialog(this);
    FColorDialog1->SetName(QStringLiteral("ColorDialog1"));
}

void TfrmTolvena::CordoSegundoPlano1Click(TObject*)
{
    // The dialog opens on the present colour; cancelling it leaves the window as it was.
    FColorDialog1->SetColor(Color());
    // The corner pixels of the cards follow, since they are painted in the window's colour.
    if (FColorDialog1->Execute())
        SetColor(FColorDialog1->Color());
}

// Also called by LerPosicao, which replaces the whole deck: the new cards know nothing of the
// menu's setting until this runs.
void TfrmTolvena::AplicarCantos()
{
    for (int i = 0; i < FBaralho->Count(); ++i) {
        TCarta* Carta = FBaralho->Cartas(i);
        Carta->SetCantosArredondatos(FCantosArredondados1->Checked());
        Carta->Invalidate();
    }
}

void TfrmTolvena::CantosArredondados1Click(TObject*)
{
    AplicarCantos();
}

// Sender must be the menu item itself, because the cast is unchecked.
void TfrmTolvena::DeslisarCartas1Click(TObject* Sender)
{
    const bool Marcado = static_cast<TMenuItem*>(Sender)->Checked();
    // Stored as well as applied: LerPosicao turns sliding off while it lays out the cards, then
    // reapplies the stored value.
    SetDeslisarCartas(Marcado);
    AplicarDeslizar(Marcado);
}

void TfrmTolvena::Sobre1Click(TObject*)
{
    const QStringList Linhas = {
        QString(),
        QStringLiteral("Software:\tTolvena"),
        QStringLiteral("Versão:\t\t" TOLVENA_VERSION),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Programação: os desenvolvedores do Tolvena."),
        QStringLiteral("Cartas: baralho de domínio público de Adrian Kennard."),
    };
    ShowInformation(Linhas.join(QStringLiteral("\r\n")));
}

void TfrmTolvena::Sair1Click(TObject*)
{
    Close();
}
