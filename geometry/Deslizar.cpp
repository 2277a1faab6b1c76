#include "Deslizar.h"

#include "Bitmap.h"
#include "Geometrics.h"
#include "SysUtils.h"

void DeslizarImagem(
    const TRect& Rect, TPoint Destino, TCanvas& Canvas, TColor Cor, unsigned short Atraso, bool Apagar)
{
    const TRect alvo = Rect.Offset(Destino.X - Rect.Left, Destino.Y - Rect.Top);
    const TRect uniao = UniaoRect(Rect, alvo);

    // Sized once: the loop below must do nothing but copy pixels. Made like the canvas, so
    // that the captured image keeps every device pixel while it glides.
    TBitmap imagem(Canvas);
    TBitmap fundo(Canvas);
    TBitmap quadro(Canvas);
    AjustarBitmap(Rect, imagem);
    AjustarBitmap(uniao, fundo);
    AjustarBitmap(uniao, quadro);

    // The frame count comes from the true distance; the walk then happens in the union's
    // own coordinates, where the frame bitmap lives.
    TVetor vetor;
    vetor.SetOrigem(Rect.TopLeft());
    vetor.SetDestino(Destino);
    const TRect inicio = Rect.Offset(-uniao.Left, -uniao.Top);
    vetor.SetOrigem(inicio.TopLeft());

    imagem.Canvas()->CopyRect(RectZero(Rect), Canvas, Rect);
    fundo.Canvas()->CopyRect(RectZero(uniao), Canvas, uniao);

    fundo.Canvas()->Brush()->SetColor(Cor);
    if (Apagar)
        fundo.Canvas()->FillRect({ inicio.Left, inicio.Top, inicio.Right + 1, inicio.Bottom + 1 });

    const int passos = vetor.Tamanho();
    vetor.SetTamanho(0);
    for (int i = 1; i <= passos; ++i) {
        vetor.SetTamanho(i);
        // Composed off-screen and shown in one copy, so no frame ever lacks the image.
        quadro.Canvas()->Draw(0, 0, fundo);
        quadro.Canvas()->Draw(vetor.Destino().X, vetor.Destino().Y, imagem);
        Canvas.Draw(uniao.Left, uniao.Top, quadro);
        Sleep(Atraso); // 0 only yields the processor
    }
}
