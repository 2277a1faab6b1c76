#pragma once
// The hint's tests share a window asked with Ctrl+H, a stand-in for the solver and the
// reader's ears.

#include "AccessibleForms.h"
#include "Dialogs.h"
#include "MesaTestSupport.h"
#include "StackStrings.h"
#include "support/Posicoes.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace mesa;
using dica::TLance;
using dica::TResposta;
using dica::TVeredito;


namespace {

// focused object's name, which carries the news before it.
std::vector<QString>* Ouvidos = nullptr;
void Ouvir(QAccessibleEvent* e)
{
    // The listener is a plain function and reaches the running fixture through this pointer, which
    // is null outside a fixture's life.
    if (!Ouvidos)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (e->type() == QAccessible::Announcement) {
        Ouvidos->push_back(static_cast<QAccessibleAnnouncementEvent*>(e)->message());
        return;
    }
#endif
    if (e->type() == QAccessible::Focus || e->type() == QAccessible::NameChanged)
        Ouvidos->push_back(e->accessibleInterface()->text(QAccessible::Name));
}

// Answers in the solver's place, from texts given beforehand; any other text is lost.
// Held, it answers only once let go or stopped.
struct TDuble {
    std::mutex Trava;
    std::condition_variable Sinal;
    std::map<std::string, TResposta> Respostas;
    std::vector<std::string> Pedidos;
    bool Segurar = false;
    // Tells how the latest answer ended: true if a stop had been requested by then, false if it
    // was let go.
    bool Parado = false;
    std::thread::id Fio;

    TResposta Responder(const std::string& Texto, std::stop_token Parar)
    {
        std::unique_lock l(Trava);
        Pedidos.push_back(Texto);
        Fio = std::this_thread::get_id();
        std::stop_callback Acordar(Parar, [this] {
            std::lock_guard g(Trava);
            Sinal.notify_all();
        });
        // Waiting gives up the mutex, so Quantos and Soltar work during a held search. With
        // Segurar false it does not wait at all.
        Sinal.wait(l, [&] { return !Segurar || Parar.stop_requested(); });
        Parado = Parar.stop_requested();
        const auto i = Respostas.find(Texto);
        return i == Respostas.end() ? TResposta{TVeredito::Perdido, {}} : i->second;
    }
    void Soltar()
    {
        std::lock_guard g(Trava);
        Segurar = false;
        Sinal.notify_all();
    }
    int Quantos()
    {
        std::lock_guard g(Trava);
        return static_cast<int>(Pedidos.size());
    }
};

const TLance ValeteParaColuna2{regras::Coluna(6), regras::Coluna(2), regras::TCartaId{11, npEspadas}};

class Dica : public ::testing::Test {
public:
    explicit Dica(const QStringList& Linhas = posicoes::Jogada)
    {
        Ouvidos = &Ouvido;
        SetAccessibleListenerForTesting(Ouvir);
        FCaixa = SetInformationSink([this](const QString& t) { Caixas.push_back(t); });
        M->SetResolvedor([D = D](const std::string& t, std::stop_token p, std::chrono::milliseconds) {
            return D->Responder(t, p);
        });
        M->LerPosicao(posicoes::Lista(Linhas));
    }
    ~Dica() override
    {
        // Runs before the members are destroyed, so nothing is reported into Ouvido or Caixas
        // while the window closes.
        SetInformationSink(std::move(FCaixa));
        SetAccessibleListenerForTesting(nullptr);
        Ouvidos = nullptr;
    }

    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(M->Widget(), k, m); }
    // Ctrl+H, and the answer waited for.
    void PedirDica()
    {
        // Only what is heard from this request on counts; Caixas keeps its earlier texts.
        Ouvido.clear();
        Tecla(Qt::Key_H, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !M->DicaPendente(); }, 5000));
        QCoreApplication::processEvents();
    }
    bool Ouviu(const QString& Inicio) const
    {
        return std::any_of(Ouvido.begin(), Ouvido.end(), [&](const QString& t) { return t.startsWith(Inicio); });
    }
    // The prefix also matches "Dica sem garantia: ...", so false means neither kind of hint was
    // heard.
    bool OuviuDica() const { return Ouviu(QStringLiteral("Dica")); }

    std::shared_ptr<TDuble> D = std::make_shared<TDuble>();
    TMesa M;
    std::vector<QString> Ouvido;
    std::vector<QString> Caixas;

private:
    TInformationSink FCaixa;
};

} // namespace
