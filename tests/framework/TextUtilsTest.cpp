// Line lists and number conversions: exact bytes on disk, strict parsing.

#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how TStringList turns bytes into lines and lines back into bytes, then the number
// parsing, excerpts and random numbers of SysUtils. Files are written and read here through QFile
// alone, so a mistake in loading cannot be hidden by a matching one in saving. Most tests run a
// table of cases and name the failing one in the message. File tests work in a QTemporaryDir of
// their own, which is removed with its contents when the test ends.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// ASSERT_TRUE and ASSERT_EQ return from the function they stand in, so they need one that returns
// void. A failure here leaves only this helper: it is recorded, and the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(StringList, LoadsEveryKindOfLineEnd)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QStringList Lines;
    };
    // In "empty lines kept", CR LF, LF and CR each end an empty line, and x comes fourth. The
    // literal is split before "dois" because a hex escape takes every hex digit that follows, and
    // d is one.
    const Case cases[] = {
        {"CR LF", QByteArray("um\r\ndois\r\n"), {"um", "dois"}},
        {"lone LF", QByteArray("um\ndois\n"), {"um", "dois"}},
        {"lone CR", QByteArray("um\rdois\r"), {"um", "dois"}},
        {"mixed", QByteArray("um\r\ndois\rtres\nquatro"), {"um", "dois", "tres", "quatro"}},
        {"last line without end", QByteArray("um\r\ndois"), {"um", "dois"}},
        {"empty lines kept", QByteArray("\r\n\n\rx\r\n"), {"", "", "", "x"}},
        {"LF CR is two ends", QByteArray("a\n\rb"), {"a", "", "b"}},
        {"empty file", QByteArray(), {}},
        {"latin-1 byte", QByteArray("ma\xe7\xe3\r\n"), {QStringLiteral("maçã")}},
        {"UTF-8 byte-order mark skipped", QByteArray("\xef\xbb\xbf" "um\r\n"), {"um"}},
        {"only the first mark", QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "um"), {QStringLiteral("\u00ef\u00bb\u00bfum")}},
        {"a mark past the start is text", QByteArray("um\r\n\xef\xbb\xbf" "dois"),
         {QStringLiteral("um"), QStringLiteral("\u00ef\u00bb\u00bf" "dois")}},
        {"part of a mark is text", QByteArray("\xef\xbb" "um"), {QStringLiteral("\u00ef\u00bbum")}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("linhas.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        TStringList list;
        list.Add(QStringLiteral("antes")); // loading replaces what was there
        list.LoadFromFile(path);
        // The loop below indexes both lists by this count, so a mismatch has to stop the test
        // first.
        ASSERT_EQ(list.Count(), c.Lines.size());
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list[i], c.Lines[i]) << i;
    }
}

TEST(StringList, SavesCrLfAfterEveryLineOneBytePerChar)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    WriteBytes(path, QByteArray(100, 'z')); // longer than what follows: must be cut
    TStringList list;
    list.Add(QStringLiteral("Paciência"));
    list.Add(QString());
    list.Add(QStringLiteral("fim"));
    list.SaveToFile(path);
    // The ê becomes the single byte EA, and the null string becomes a bare CR LF.
    EXPECT_EQ(ReadBytes(path), QByteArray("Paci\xeancia\r\n\r\nfim\r\n"));

    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back, list);

    // A list without lines gives a file of zero bytes, not one empty line, and the earlier content
    // is gone.
    TStringList empty;
    empty.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), QByteArray());
}

TEST(StringList, FileErrors)
{
    QTemporaryDir dir;
    TStringList list;
    EXPECT_THROW(list.LoadFromFile(dir.filePath(QStringLiteral("nao-existe.txt"))), EFOpenError);
    // A directory exists but cannot be read as a file: the same exception as for a missing one.
    EXPECT_THROW(list.LoadFromFile(dir.path()), EFOpenError);
    EXPECT_THROW(list.SaveToFile(dir.filePath(QStringLiteral("sem/pasta.txt"))), EFCreateError);
}

TEST(StringList, IndexOutsideTheListRaises)
{
    TStringList list;
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    EXPECT_EQ(list.Strings(1), QStringLiteral("b"));
    // With two lines the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int bad : {-1, 2, 100})
        EXPECT_THROW(list.Strings(bad), EStringListError) << bad;
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, TextRoundTrip)
{
    TStringList list;
    list.SetText(QStringLiteral("a\rb\nc"));
    // The last line gains an end that the text given did not have.
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\nc\r\n"));
    TStringList copy;
    copy.Assign(list);
    EXPECT_EQ(copy, list);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
}

TEST(SysUtils, StrToIntAcceptsPlainDecimals)
{
    struct Case {
        const char* Text;
        int Value;
    };
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    const Case cases[] = {
        {"0", 0}, {"-12", -12}, {"+7", 7}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.Text)), c.Value) << c.Text;
}

TEST(SysUtils, StrToIntRejectsEverythingElse)
{
    // 2147483648 and -2147483649 lie just one past either end of the int range.
    for (const char* text : {"", " 1", "1 ", "0x1", "12a", "99999999999", "2147483648", "-2147483649", "-", "+",
                             "+-1", "1.0", "1,0", "\xd9\xa3" /* an Arabic-Indic digit */})
        EXPECT_THROW(StrToInt(QString::fromUtf8(text)), EConvertError) << text;
}

TEST(SysUtils, StrToIntQuotesAShortExcerpt)
{
    try {
        StrToInt(QString(500000, QLatin1Char('7')));
        ADD_FAILURE() << "converted";
    } catch (const EConvertError& e) {
        // The whole message stays short although the text has half a million digits.
        EXPECT_LT(e.Message().size(), 100);
        EXPECT_TRUE(e.Message().contains(QString(20, QLatin1Char('7')) + QChar(0x2026))) << e.what();
    }
}

TEST(SysUtils, ExcerptCutsWithAnEllipsisBetweenCharacters)
{
    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case {
        const char* Name;
        QString Text;
        int Max;
        QString Excerpt;
    };
    // Max counts UTF-16 units, ellipsis included. At 5, "ab", the pair and the ellipsis fit
    // exactly (2 + 2 + 1). At 4, the three units left for text would split the pair, so only "ab"
    // stays and the result is 3 units long.
    const Case cases[] = {
        {"short enough", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"cut", QStringLiteral("abcdef"), 4, QStringLiteral("abc\u2026")},
        {"pair kept whole", QStringLiteral("ab") + smile + QStringLiteral("cd"), 5, QStringLiteral("ab") + smile + QChar(0x2026)},
        {"pair left out whole", QStringLiteral("ab") + smile + QStringLiteral("cd"), 4, QStringLiteral("ab\u2026")},
        {"nothing but the ellipsis", QStringLiteral("abc"), 1, QStringLiteral("\u2026")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Excerpt(c.Text, c.Max), c.Excerpt) << c.Name;
    const QString longText = QString(500000, QLatin1Char('x'));
    // Called without a maximum, the excerpt comes to 40 units.
    EXPECT_EQ(Excerpt(longText).size(), 40);
}

TEST(SysUtils, PinnedRandomizeRepeats)
{
    SetRandomizeSeedForTesting(1234);
    Randomize();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random(52));
    SetRandomizeSeedForTesting(1234);
    Randomize();
    std::vector<int> second;
    for (int i = 0; i < 20; ++i)
        second.push_back(Random(52));
    // Unpins the seed, so that tests run later in the same process do not inherit it.
    SetRandomizeSeedForTesting(std::nullopt);
    EXPECT_EQ(first, second);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 52);
    }
    // A range of zero or less gives 0 instead of an error.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
}

} // namespace
