#pragma once
// What the tests of the desktop side share: environment variables set for a scope, the
// user's XDG folders in a folder of the test's own, files written and read whole.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for Qt's strings (found by argument-dependent lookup).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace desk {

inline void Gravar(const QString& Caminho, const QByteArray& Conteudo)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << Caminho.toStdString();
    f.write(Conteudo);
}

inline QByteArray Ler(const QString& Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets an environment variable for the scope and puts the old value (or its absence) back.
class TVariavel {
public:
    TVariavel(const char* Nome, const QString& Valor) : FNome(Nome)
    {
        if (const char* v = std::getenv(Nome))
            FAnterior = std::string(v);
        setenv(Nome, Valor.toLocal8Bit().constData(), 1);
    }
    ~TVariavel()
    {
        if (FAnterior)
            setenv(FNome, FAnterior->c_str(), 1);
        else
            unsetenv(FNome);
    }
    TVariavel(const TVariavel&) = delete;
    TVariavel& operator=(const TVariavel&) = delete;

private:
    const char* FNome;
    std::optional<std::string> FAnterior;
};

// XDG_DATA_HOME and XDG_CONFIG_HOME in a folder of the test's own.
class TPastasXdg {
public:
    TPastasXdg()
        : FDados("XDG_DATA_HOME", FRaiz.filePath(QStringLiteral("dados"))),
          FConfig("XDG_CONFIG_HOME", FRaiz.filePath(QStringLiteral("config")))
    {
    }
    QString Dados() const { return FRaiz.filePath(QStringLiteral("dados")); }
    QString Config() const { return FRaiz.filePath(QStringLiteral("config")); }
    QString Raiz() const { return FRaiz.path(); }

private:
    QTemporaryDir FRaiz;
    TVariavel FDados;
    TVariavel FConfig;
};

} // namespace desk
