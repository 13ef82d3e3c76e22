#include "platform/hostdisplay.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestHostDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each host given in the form of the row, and a Unicode one also in its xn-- form.
    void host_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Japanese") << u"日本語.jp"_s << u"日本語.jp"_s;
        QTest::newRow("Japanese in punycode") << u"xn--wgv71a119e.jp"_s << u"日本語.jp"_s;
        QTest::newRow("kanji and hiragana, katakana top-level domain") << u"例え.テスト"_s << u"例え.テスト"_s;
        QTest::newRow("Latin with katakana") << u"abcカタカナ.jp"_s << u"abcカタカナ.jp"_s;
        QTest::newRow("Latin with kanji and both kana") << u"shop日本のテスト.jp"_s << u"shop日本のテスト.jp"_s;
        QTest::newRow("Latin with an accent") << u"café.fr"_s << u"café.fr"_s;
        QTest::newRow("Greek word") << u"ελλάδα.gr"_s << u"ελλάδα.gr"_s;
        QTest::newRow("Cyrillic word") << u"пример.рф"_s << u"пример.рф"_s;
        QTest::newRow("ASCII") << u"www.example.com"_s << u"www.example.com"_s;
        QTest::newRow("ASCII as written") << u"WWW.Example.COM"_s << u"WWW.Example.COM"_s;
        QTest::newRow("IPv4") << u"192.0.2.1"_s << u"192.0.2.1"_s;
        QTest::newRow("IPv6") << u"2001:db8::1"_s << u"2001:db8::1"_s;
        QTest::newRow("Cyrillic look-alike of apple") << u"аррӏе.com"_s << u"xn--80ak6aa92e.com"_s;
        QTest::newRow("Cyrillic look-alike in punycode") << u"xn--80ak6aa92e.com"_s << u"xn--80ak6aa92e.com"_s;
        QTest::newRow("Latin with a Cyrillic a") << u"pаypal.com"_s << u"xn--pypal-4ve.com"_s;
        QTest::newRow("Latin with a Greek omicron") << u"gοogle.com"_s << u"xn--gogle-rce.com"_s;
        QTest::newRow("Greek look-alike") << u"ορο.com"_s << u"xn--0xaaf.com"_s;
        QTest::newRow("Latin look-alike of ASCII") << u"ıstanbul.com"_s << u"xn--stanbul-qfb.com"_s;
        QTest::newRow("zero-width joiner") << u"pay\u200Dpal.com"_s << u"xn--paypal-rf0c.com"_s;
        QTest::newRow("kanji with Cyrillic") << u"日本а.jp"_s << QString::fromLatin1(QUrl::toAce(u"日本а.jp"_s));
        QTest::newRow("one look-alike label puts all in punycode")
            << u"日本語.аррӏе.jp"_s << u"xn--wgv71a119e.xn--80ak6aa92e.jp"_s;
        QTest::newRow("undecodable punycode") << u"xn--zz.com"_s << u"xn--zz.com"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void host()
    {
        QFETCH(QString, host);
        QFETCH(QString, shown);
        QCOMPARE(platform::displayHost(host), shown);
        const bool ascii = std::all_of(host.cbegin(), host.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii)
            QCOMPARE(platform::displayHost(QString::fromLatin1(QUrl::toAce(host))), shown);
    }

    void address_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        // Qt's own display keeps this one in punycode, the top-level domain being new.
        QTest::newRow("readable host, path, query and fragment")
            << u"http://xn--r8jz45g.xn--zckzah/a/b?q=1&r=%E6%97%A5#top"_s << u"http://例え.テスト/a/b?q=1&r=日#top"_s;
        // And shows this one in Cyrillic.
        QTest::newRow("look-alike host with port")
            << u"https://аррӏе.com:8443/sign-in?next=/"_s << u"https://xn--80ak6aa92e.com:8443/sign-in?next=/"_s;
        QTest::newRow("password dropped, user and port kept")
            << u"http://user:secret@xn--wgv71a119e.jp:8080/パス"_s << u"http://user@日本語.jp:8080/パス"_s;
        QTest::newRow("IPv6 literal") << u"http://[2001:db8::1]:8080/x?y=1"_s << u"http://[2001:db8::1]:8080/x?y=1"_s;
        QTest::newRow("IPv4") << u"http://192.0.2.1/a%20b"_s << u"http://192.0.2.1/a b"_s;
        QTest::newRow("local file") << u"file:///tmp/a%20b.txt"_s << u"file:///tmp/a b.txt"_s;
        QTest::newRow("encoded stays encoded")
            << u"http://example.com/a%2Fb?c=%26"_s << u"http://example.com/a%2Fb?c=%26"_s;
        QTest::newRow("right-to-left override in the path")
            << u"http://example.com/%E2%80%AEtxt.exe"_s << u"http://example.com/%E2%80%AEtxt.exe"_s;
        QTest::newRow("zero-width and isolate in path and query")
            << u"http://example.com/a%E2%80%8Bb?%E2%81%A6x"_s << u"http://example.com/a%E2%80%8Bb?%E2%81%A6x"_s;
        QTest::newRow("override in the user name")
            << u"http://%E2%80%AE@example.com/"_s << u"http://%E2%80%AE@example.com/"_s;
    }

    void address()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        const QUrl url(address);
        QVERIFY(url.isValid());
        QCOMPARE(platform::displayAddress(url), shown);
    }

    void addressForBox_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("look-alike host: its xn-- form")
            << u"http://аррӏе.com/login?u=%E6%97%A5"_s << u"http://xn--80ak6aa92e.com/login?u=日"_s;
        QTest::newRow("readable host: as reported")
            << u"http://日本語.jp/caf%C3%A9"_s << u"http://日本語.jp/caf%C3%A9"_s;
        QTest::newRow("ASCII host: as reported")
            << u"http://127.0.0.1:8080/caf%C3%A9"_s << u"http://127.0.0.1:8080/caf%C3%A9"_s;
        QTest::newRow("no host") << u"about:blank"_s << u"about:blank"_s;
        QTest::newRow("typed words") << u"東京 天気"_s << u"東京 天気"_s;
    }
    void addressForBox()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(platform::addressForBox(address), shown);
    }
};

QTEST_APPLESS_MAIN(TestHostDisplay)
#include "tst_hostdisplay.moc"
