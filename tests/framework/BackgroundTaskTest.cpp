// Work off the window's thread: the answer comes back on the window's thread, only for the
// job that counts, and never after its task is gone.

#include "Application.h"
#include "BackgroundTask.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Drives background tasks from the test's own thread, which stands for the window's. A job gets a
// stop token, works on another thread and may return a closure, which runs only when the event
// loop turns; the tests therefore let events run before they judge. The first test replaces a
// running job and then lets one throw; the second destroys a task whose job still runs.
TEST(TarefaDeFundo, AResposta_NoFioDaJanela_SoDoUltimoTrabalho_EAExcecaoMostradaComoAsOutras)
{
    TBackgroundTask Tarefa;
    const std::thread::id Janela = std::this_thread::get_id();
    std::thread::id Trabalho, Resposta;
    std::vector<int> Respostas;
    // The first job waits to be stopped; the second one, started meanwhile, counts.
    Tarefa.Start([&](std::stop_token Parar) -> TBackgroundTask::TThen {
        while (!Parar.stop_requested())
            std::this_thread::yield();
        // Returned even after the stop, so a 1 in Respostas would show an outdated answer getting
        // through.
        return [&] { Respostas.push_back(1); };
    });
    Tarefa.Start([&](std::stop_token) -> TBackgroundTask::TThen {
        Trabalho = std::this_thread::get_id();
        return [&] {
            Resposta = std::this_thread::get_id();
            Respostas.push_back(2);
        };
    });
    // The event loop has not turned since Start, so the task is busy even if the job has already
    // finished.
    EXPECT_TRUE(Tarefa.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Tarefa.Busy(); }, 5000));
    EXPECT_EQ(Respostas, std::vector<int>{2});
    EXPECT_NE(Trabalho, Janela);
    EXPECT_EQ(Resposta, Janela);

    std::vector<QString> Caixas;
    const TExceptionBox Antes = SetExceptionBox([&](const QString& m) { Caixas.push_back(m); });
    Tarefa.Start([](std::stop_token) -> TBackgroundTask::TThen { throw std::bad_alloc(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Tarefa.Busy(); }, 5000));
    // Put back before the check, as the box refers to Caixas, which ends with this test.
    SetExceptionBox(Antes);
    EXPECT_EQ(Caixas, std::vector<QString>{QStringLiteral("Memória insuficiente.")});
}

TEST(TarefaDeFundo, OFimDaTarefaEsperaOTrabalhoENadaRespondeDepois)
{
    auto Fim = std::make_shared<std::atomic<bool>>(false);
    bool Respondeu = false;
    {
        TBackgroundTask Tarefa;
        Tarefa.Start([Fim, &Respondeu](std::stop_token Parar) -> TBackgroundTask::TThen {
            while (!Parar.stop_requested())
                std::this_thread::yield();
            *Fim = true;
            return [&Respondeu] { Respondeu = true; };
        });
    }
    EXPECT_TRUE(*Fim);
    // Gives a leftover answer its chance to run; without this the flag would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Respondeu);
}

} // namespace
