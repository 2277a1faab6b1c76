"""The scenarios on a headless Weston: no input tool there, only the compositor's screenshots."""

import os

import imagem
import jogo
import posicao
from posicao import EM_JOGO
from sessao import Failure, Process, Weston, check, check_output, clean_environment, wait_for


def on_weston(ctx, scale):
    """On a headless Weston the window maps and shows the table, each card the art of the
    output's scale."""
    compositor = ctx.owned(Weston(ctx.work, ctx.home, scale=scale))
    path = os.path.join(ctx.work, "inicio.tvn")
    with open(path, "wb") as f:
        f.write(EM_JOGO.text())
    env = clean_environment()
    env.update(ctx.home.env)
    env.update(compositor.env())
    env["QT_QPA_PLATFORM"] = "wayland"
    game = ctx.owned(Process([ctx.app, path], env, ctx.work, os.path.join(ctx.work, "tolvena.log")))
    art, k = ctx.art(scale), scale
    width, height = posicao.CLIENT_W * k, posicao.CLIENT_H * k
    # The stock's card inside its border and the corners' diagonals: the art's pixels alone,
    # found wherever the compositor put the window.
    stock_inside = art.back.crop(2 * k, 2 * k, art.back.width - 4 * k, art.back.height - 4 * k)
    expected = imagem.expected_table(EM_JOGO, art)
    last = {}

    def table_shown():
        check(game.running(), "the game ended on Wayland; see tolvena.log")
        shot = last["shot"] = compositor.screenshot()
        for sx, sy in shot.find(stock_inside):
            ox, oy = sx - (2 + posicao.LEFT) * k, sy - (2 + posicao.TOP) * k
            if ox < 0 or oy < 0 or ox + width > shot.width or oy + height > shot.height:
                continue
            client = last["client"] = shot.crop(ox, oy, width, height)
            if client.data == expected.data:
                return True
        return False

    try:
        wait_for("the table on the Wayland output", table_shown, timeout=20, interval=0.2)
    except Failure as failure:
        last["shot"].save(os.path.join(ctx.work, "wayland-shown.png"))
        expected.save(os.path.join(ctx.work, "wayland-expected.png"))
        if "client" in last:
            raise Failure(f"{failure}: {imagem.describe_difference(last['client'], expected, EM_JOGO, k)}") from None
        if k == 2:
            enlarged = imagem.doubled(ctx.art(1).back)
            if last["shot"].find(enlarged.crop(4, 4, enlarged.width - 8, enlarged.height - 8)):
                raise Failure(f"{failure}: the stock card is the 1x art with every pixel doubled") from None
        raise Failure(f"{failure}: no stock card of the {k}x art anywhere on the output") from None
    last["shot"].save(os.path.join(ctx.work, "wayland-shown.png"))
    # No input reaches a headless Weston, so the game cannot be asked to end here: it must
    # still be running, is stopped, and must have printed nothing unexpected.
    check(game.running(), "the game ended on Wayland after showing the table; see tolvena.log")
    game.stop()
    check_output(os.path.join(ctx.work, "tolvena.log"), jogo.ACCEPTED_OUTPUT, "the game")


def wayland(ctx):
    on_weston(ctx, 1)


def wayland_scale2(ctx):
    on_weston(ctx, 2)
