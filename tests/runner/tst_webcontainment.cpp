// SPDX-License-Identifier: GPL-3.0-or-later
// Web content stays in its box: a page from the network cannot read local files and has no
// plugins, a certificate the engine does not trust is refused, and no permission is granted
// without the user's answer. A web app keeps to its site: the windows and links its pages open
// go where the user expects, and nothing reaches the desktop without the user. Each is shown in
// the real web app window.

#include "runner/appwindow.h"
#include "runner/desktopopener.h"
#include "runner/downloadmanager.h"
#include "runner/originstrip.h"
#include "runner/popupwindow.h"
#include "runner/siterule.h"
#include "runner/webappform.h"
#include "runner/webappwindows.h"
#include "runner/webbrowserex.h"
#include "shared/application.h"
#include "shared/filedialog.h"
#include "shared/messagebox.h"
#include "shared/shellhelpers.h"
#include "support/browsingtestwindow.h"
#include "support/homesandbox.h"
#include "support/httptestserver.h"
#include "support/settingssandbox.h"
#include "support/testform.h"
#include "support/unexpectedquestions.h"
#include "support/webapprecord.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QtTest>

#include <memory>

namespace {

// A self-signed certificate for 127.0.0.1 (valid until 2126) and its key, made for this test
// with openssl req -x509; no browser trusts it.
const char SelfSignedCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIDHDCCAgSgAwIBAgIUcLAqz9/ttB6VCa2E7nUPRnzRMlgwDQYJKoZIhvcNAQEL\n"
    "BQAwFDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODA1MTUxMloYDzIxMjYx\n"
    "MTE0MDUxNTEyWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwggEiMA0GCSqGSIb3DQEB\n"
    "AQUAA4IBDwAwggEKAoIBAQClWbbCOD51PMeLE5X7QlMfe5VgbVpJ7GzCW3kojRPg\n"
    "8cB37c6RQd+Nc7CiVDX+ysr9lDxspJvq3Sw5RLULgnZdsSPyKYE8z7ibzSD5+PO+\n"
    "n5rl51s29c4cfefLs6+h0/e4qGXvAQpsoY1at3P+MbmPrVKCgflj7S0jZHnBa+5A\n"
    "8/Ke8/P/MjrJkt2gq+GJIIGoAPE3GEtrunrHwyRPjKWiQnn9627hV/g4p8TC/Ax9\n"
    "BigEyImAiXg43CB0whFi51uviqGd5eGRUBdyX2ZE7S1li+k6djaqmt1+kCNc1srD\n"
    "FBwS680QTpKVyTZ+zef2YDbkE2qInvZ86c48QYLLqhlRAgMBAAGjZDBiMB0GA1Ud\n"
    "DgQWBBTjDZTBzOtrmY+pG0HQoIs9CbNX0jAfBgNVHSMEGDAWgBTjDZTBzOtrmY+p\n"
    "G0HQoIs9CbNX0jAPBgNVHRMBAf8EBTADAQH/MA8GA1UdEQQIMAaHBH8AAAEwDQYJ\n"
    "KoZIhvcNAQELBQADggEBABWBrZ6QHRKS8BDayplVKTWFg2ewqO/waPWhAgw2Iq7B\n"
    "37ztrJhFlF1PorTvXRXaX4ixG5YPfZu9stG6MsQnMZP4w7fb+M4Vi/k/uhZIcFjp\n"
    "VQMS0goWi2OLrX3bDR6uIl3pPSescg2baqfvIuQ9xhnZbCIQ+tTsJH06X1uu7wBr\n"
    "kOCKO8lN9bD4LSo20Bjic78rf77uM41tlddw/o1OpNGAsWCoEb4kzMtv2PJ0ziqe\n"
    "EmUfF9V0B9jdSdgEcZQ6RAoK8xqey2yW2+RerfHygVMGD9rVUyMTqgzug5bw0UEu\n"
    "wtu9bcFr3yhqi6bkjmJ1+DL6L3AGXuQRJLhaZ3R1sp0=\n"
    "-----END CERTIFICATE-----\n";

const char SelfSignedKey[] = "-----BEGIN PRIVATE KEY-----\n"
                             "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQClWbbCOD51PMeL\n"
                             "E5X7QlMfe5VgbVpJ7GzCW3kojRPg8cB37c6RQd+Nc7CiVDX+ysr9lDxspJvq3Sw5\n"
                             "RLULgnZdsSPyKYE8z7ibzSD5+PO+n5rl51s29c4cfefLs6+h0/e4qGXvAQpsoY1a\n"
                             "t3P+MbmPrVKCgflj7S0jZHnBa+5A8/Ke8/P/MjrJkt2gq+GJIIGoAPE3GEtrunrH\n"
                             "wyRPjKWiQnn9627hV/g4p8TC/Ax9BigEyImAiXg43CB0whFi51uviqGd5eGRUBdy\n"
                             "X2ZE7S1li+k6djaqmt1+kCNc1srDFBwS680QTpKVyTZ+zef2YDbkE2qInvZ86c48\n"
                             "QYLLqhlRAgMBAAECggEAOPp2y2ulPjIREwBPTRN4YF9uRJm6JMInYjwyPoKK6Jd1\n"
                             "+v3EEnMQLYbBxdZd+ux30bUcs1Vv8xl/DUb7Wjl9P2D04ZRi2Ak+dNXVeL5MhBIs\n"
                             "xu+YE5LVkSTj1OKY8ZuBAC1rXtZNeMyc0Ldp7ZzF9FhGF/ng7gnDZbBQcpIWOmQn\n"
                             "2eiNXS2gVM46yMhJjCvJUUKhaGbDr/jUjtg32EC56li7Iu+p0s4HZCfBJnE0aeW3\n"
                             "1Yj3q2AZ206b1Viz8ysCGRffJ5UAWj7y0G27ib5cdoIcGbViMRlcyaTxbasbZl4p\n"
                             "8Nht4I+YoWMQXAOHgU42FuJyVBIwnuKvnSm2FL7urwKBgQDaUS2lv5VhncHeyoIU\n"
                             "KnBZzsmCoGU5dJxFTQD5ik8CQY/ECW+IuNKRlcwE4tUD3Yhqfc7YDiF+hGrrU9TJ\n"
                             "fHO7Q93fM6pmGnXeN964z5c4dt0ZB6jc3xnul6YGnNtyhiJsyLYynMaC34RXqbsu\n"
                             "qkXHD93VZ85+Int8lwTi7wxe1wKBgQDB5BZVKpRS4ilz4K0lNfSClx/P58a1UlBH\n"
                             "RNkunRVNx+zRW3FdgEFoOJiGeZmWnOqeAWRWUicqoX1C758uHOitGTPFRafqLWY4\n"
                             "CLRP5jqvtlraputv1mEwV83hQNFClNuCMkItgnMYA/14PNMRY5JHdh3pQYX4PHeY\n"
                             "4u1/mdCMFwKBgBjFVTSVRFHLIJAy0gePuSe3es3DfTjDrmd+kTm/I6/R2IoZt/n/\n"
                             "XoT+RiPXyOujWzMaCzoggFRmmesRm/cwk8EPtkD5D8B+CBmqpS66/yF8+yE36UUG\n"
                             "W17i/geKDKw14/oL3ABqIWwACHgZ3g8xarFnb3gjSx6ssu40BG3rSbAJAoGAGTfd\n"
                             "X75mBFG+KoAyhQB7iPC3BoeS5MqL/nkJ9nIf7zntp11JZWvlFfUmgXcXbuuB6IMt\n"
                             "1bxhs73FWQtpnMnNyZXZkfL5YA//l5IqQaokP+5r6ryDKsyrX2pMMNwJW6uY0VpQ\n"
                             "GTM6XQlH0ne2zDAzOnA2e7w1/I+AzrXVRh9vbIkCgYEAoT0C8YI/w7QRBAJDfsPX\n"
                             "dGxs9lhodoEjys3MEWrUCcDxDK6PBkl6du4lrcEcywRsl1vvdpsx9so2XSgUt6eZ\n"
                             "JtOFnGYYCflLcNU2ZMPbeaEwcmuDZpdCmkgVudSEO1pN8jkdgcWws6ZKT4FSNajj\n"
                             "y9LDuRyPs8I6xnlRsAze4S4=\n"
                             "-----END PRIVATE KEY-----\n";

// An HTTPS server with the self-signed certificate: counts the handshakes it starts and the
// requests that reach it through an accepted connection.
class TTlsServer : public QTcpServer
{
public:
    TTlsServer() { listen(QHostAddress::LocalHost); }

    int Handshakes = 0;
    int FailedHandshakes = 0;
    QList<QByteArray> Requests;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        ++Handshakes;
        socket->setLocalCertificate(QSslCertificate(QByteArray(SelfSignedCertificate)));
        socket->setPrivateKey(QSslKey(QByteArray(SelfSignedKey), QSsl::Rsa));
        connect(socket, &QSslSocket::errorOccurred, socket, [this, socket] {
            if (!socket->isEncrypted())
                ++FailedHandshakes;
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            Requests.append(request.left(request.indexOf("\r\n")));
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 27\r\n"
                          "Connection: close\r\n\r\n<title>Secret</title>secret");
            socket->disconnectFromHost();
        });
        socket->startServerEncryption();
    }
};

} // namespace

class TWebContainmentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void networkPageCannotReadLocalFiles();
    void noPlugins();
    void untrustedCertificateIsRefused();
    void permissionsAreNeverGrantedSilently_data();
    void permissionsAreNeverGrantedSilently();
    void siteRule_data();
    void siteRule();
    void desktopRule_data();
    void desktopRule();
    void newWindows_data();
    void newWindows();
    void originStrip();
    void modalWindowsFurtherWindowsTakeInput();
    void downloadsShowInTheirWindow();
    void localFileApp();
    void cleanup();

private:
    // A web app window showing url, loaded; modal as the designer's preview shows it.
    static std::unique_ptr<TTestForm> Open(const QUrl &url, bool modal = false);
    // Open, with the page taking input: a click before it does would be lost.
    static std::unique_ptr<TTestForm> OpenForClicks(const QUrl &url, bool modal = false);
    static QVariant Js(TTestForm &form, const QString &script)
    {
        return RunScript(form.Browser()->page(), script);
    }

    THomeSandbox FHome; // downloads make the user's Downloads folder
    TSettingsSandbox FSettings;
    THttpTestServer FServer;
    std::unique_ptr<TUnexpectedQuestions> FUnexpectedQuestions;
    QList<QUrl> FOpened; // what reached the desktop's opener
};

// Whatever the engine itself would hand to the desktop for these schemes is caught here.
class TDesktopCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> Caught;

public slots:
    void Catch(const QUrl &url) { Caught.append(url); }
};

void TWebContainmentTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Veldrane"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivane"));
    QVERIFY(FSettings.IsValid());

    FServer.Serve("/files", R"(<title>Files</title><body><script>
window.probe = async () => {
  const r = {};
  try {
    const response = await fetch('file:///etc/hostname');
    r.fetch = 'read: ' + await response.text();
  } catch (e) { r.fetch = 'refused'; }
  await new Promise(done => {
    try {
      const x = new XMLHttpRequest();
      x.onload = () => { r.xhr = 'read: ' + x.responseText; done(); };
      x.onerror = () => { r.xhr = 'refused'; done(); };
      x.open('GET', 'file:///etc/hostname');
      x.send();
    } catch (e) { r.xhr = 'refused'; done(); }
  });
  await new Promise(done => {
    const frame = document.createElement('iframe');
    let settled = false;
    const look = () => {
      if (settled) return;
      settled = true;
      try {
        const d = frame.contentDocument;
        r.iframe = d && d.body ? 'read: ' + d.body.innerText : 'refused';
      } catch (e) { r.iframe = 'refused'; }
      done();
    };
    frame.onload = look;
    setTimeout(look, 3000);
    frame.src = 'file:///etc/hostname';
    document.body.appendChild(frame);
  });
  r.plugins = navigator.plugins.length;
  return JSON.stringify(r);
};
</script></body>)");
    // A page whose every click runs window.action.
    FServer.Serve("/app", R"html(<title>App</title><body style="margin:0">
<a id="blank" target="_blank" href="/doc">doc</a><a id="tel" href="tel:+15550100">call</a>
<a id="mail" href="mailto:someone@example.org">mail</a>
<button style="position:fixed;left:0;top:0;width:100vw;height:100vh" onclick="window.action()">
</button>)html");
    for (const char *page : {"Doc", "Marker", "Elsewhere", "Signin"})
        FServer.Serve("/" + QByteArray(page).toLower(), "<title>" + QByteArray(page) + "</title>");
    FServer.Serve("/permissions", R"(<title>Permissions</title><script>
window.answers = {};
window.ask = name => {
  const put = value => { window.answers[name] = value; };
  if (name === 'location')
    navigator.geolocation.getCurrentPosition(() => put('granted'), e => put('denied ' + e.code));
  else if (name === 'notifications')
    Notification.requestPermission().then(p => put(p === 'granted' ? 'granted' : 'denied ' + p),
                                          e => put('denied ' + e));
  else
    navigator.mediaDevices.getUserMedia(name === 'camera' ? {video: true} : {audio: true})
      .then(stream => { stream.getTracks().forEach(t => t.stop()); put('granted'); },
            e => put('denied ' + e.name));
};
</script>)");
}

void TWebContainmentTest::init()
{
    TSettingsSandbox::Clear();
    FUnexpectedQuestions = std::make_unique<TUnexpectedQuestions>();
    TMessageBox::clearShown();
    TMessageBox::setNextAnswer(QMessageBox::NoButton);
    FOpened.clear();
    SetShellOpener([this](const QUrl &url) { FOpened.append(url); });
}

void TWebContainmentTest::cleanup()
{
    SetShellOpener({});
    const QStringList unexpected = FUnexpectedQuestions->Texts;
    FUnexpectedQuestions.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
}

std::unique_ptr<TTestForm> TWebContainmentTest::Open(const QUrl &url, bool modal)
{
    auto form = std::make_unique<TTestForm>(TWebAppForm::TRole::Preview);
    if (modal)
        form->setWindowModality(Qt::ApplicationModal);
    if (!form->Open(TestWebApp(url)))
        return nullptr;
    return form;
}

std::unique_ptr<TTestForm> TWebContainmentTest::OpenForClicks(const QUrl &url, bool modal)
{
    auto form = Open(url, modal);
    if (!form || !QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->activateWindow();
    form->Browser()->focusProxy()->setFocus();
    if (!WaitForPageInput(form->Browser()))
        return nullptr;
    return form;
}

void TWebContainmentTest::networkPageCannotReadLocalFiles()
{
    QFile hostFile(QStringLiteral("/etc/hostname"));
    QVERIFY(hostFile.open(QIODevice::ReadOnly));
    const QString hostName = QString::fromLocal8Bit(hostFile.readAll()).trimmed();
    QVERIFY2(!hostName.isEmpty(), "the probe needs a local file with something in it");

    const auto form = Open(FServer.Url("/files"));
    QVERIFY(form);
    // The probe is a promise; wait for it through a global the page sets.
    Js(*form, QStringLiteral("window.probe().then(r => { window.probed = r; })"));
    QVariant probed;
    QVERIFY(WaitFor(
        [&] {
            probed = Js(*form, QStringLiteral("window.probed || ''"));
            return !probed.toString().isEmpty();
        },
        TTimeout::Page));
    const QJsonObject result = QJsonDocument::fromJson(probed.toString().toUtf8()).object();
    qInfo("%s", qPrintable(probed.toString()));
    QCOMPARE(result.value(QStringLiteral("fetch")).toString(), QStringLiteral("refused"));
    QCOMPARE(result.value(QStringLiteral("xhr")).toString(), QStringLiteral("refused"));
    QVERIFY(!result.value(QStringLiteral("iframe")).toString().contains(hostName));
    QVERIFY(!probed.toString().contains(hostName));
}

void TWebContainmentTest::noPlugins()
{
    const auto form = Open(FServer.Url("/files"));
    QVERIFY(form);
    QWebEngineSettings *settings = form->Browser()->page()->settings();
    QVERIFY(!settings->testAttribute(QWebEngineSettings::PluginsEnabled));
    // What a page can see of them (the engine's own PDF viewer may list itself).
    qInfo("navigator.plugins.length = %d",
          Js(*form, QStringLiteral("navigator.plugins.length")).toInt());
    // Nor may a network page reach into local content in other ways.
    QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!settings->testAttribute(QWebEngineSettings::AllowRunningInsecureContent));
}

void TWebContainmentTest::untrustedCertificateIsRefused()
{
    TTlsServer server;
    QVERIFY(server.isListening());
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/secret").arg(server.serverPort()));
    // A browser that accepted the certificate sends its request before its load finishes.
    TTestForm form(TWebAppForm::TRole::Preview);
    QVERIFY(!form.Open(TestWebApp(url)));
    QVERIFY2(server.Handshakes > 0, "the browser never tried the server");
    QCOMPARE(server.Requests, QList<QByteArray>());
    QVERIFY(form.Browser()->title() != QStringLiteral("Secret"));
}

void TWebContainmentTest::permissionsAreNeverGrantedSilently_data()
{
    QTest::addColumn<QString>("permission");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    for (const char *permission : {"location", "notifications", "camera", "microphone"}) {
        QTest::addRow("%s, box closed", permission)
            << QString::fromLatin1(permission) << QMessageBox::Cancel;
    }
    QTest::newRow("camera, denied") << QStringLiteral("camera") << QMessageBox::No;
}

// A request is either put to the user, and then granted only by an answer of Allow, or left
// unanswered; it is never decided without asking.
void TWebContainmentTest::permissionsAreNeverGrantedSilently()
{
    QFETCH(QString, permission);
    QFETCH(QMessageBox::StandardButton, answer);

    const auto form = Open(FServer.Url("/permissions"));
    QVERIFY(form);
    TMessageBox::setNextAnswer(answer);
    Js(*form, QStringLiteral("window.ask('%1')").arg(permission));
    QString result;
    [[maybe_unused]] const bool answered = WaitFor(
        [&] {
            result =
                Js(*form, QStringLiteral("window.answers['%1'] || ''").arg(permission)).toString();
            return !result.isEmpty();
        },
        TTimeout::Page);
    QVERIFY2(!result.startsWith(u"granted"), "granted without an answer of Allow");
    if (TMessageBox::shown().isEmpty()) {
        QVERIFY2(result.isEmpty(), qPrintable(QStringLiteral("decided without asking: ") + result));
        qInfo("no question and no decision: the request is left pending");
        return;
    }
    QCOMPARE(TMessageBox::shown().size(), 1);
    QCOMPARE(TMessageBox::shown().first().Icon, QMessageBox::Question);
    QVERIFY(TMessageBox::shown().first().Text.contains(u"127.0.0.1"));
    QVERIFY2(result.startsWith(u"denied"), qPrintable(result));
}

void TWebContainmentTest::siteRule_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("sameSite");
    const auto row = [](const char *name, const char *a, const char *b, bool same) {
        QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << same;
    };
    row("subdomains under a two-part suffix", "https://mail.example.co.uk/",
        "http://www.example.co.uk:8080/x", true);
    row("sites of a hosting suffix", "https://a.github.io/", "https://b.github.io/", false);
    row("a public suffix and a domain under it", "https://co.uk/", "https://example.co.uk/", false);
    row("wildcard suffix", "https://a.b.kawasaki.jp/", "https://c.b.kawasaki.jp/", false);
    row("wildcard exception", "https://www.city.kawasaki.jp/", "https://city.kawasaki.jp/", true);
    row("international name", "https://mail.bücher.de/", "https://www.xn--bcher-kva.de/", true);
    row("trailing dot, upper case", "https://WWW.Example.com./", "https://example.com/", true);
    row("two loopback hosts", "http://127.0.0.1:8080/", "http://localhost:8080/", false);
    row("two IP addresses", "http://127.0.0.1/", "http://127.0.0.2/", false);
    row("IP address, other port", "http://127.0.0.1:1/", "https://127.0.0.1:2/", true);
    row("IPv6", "http://[::1]/", "http://localhost/", false);
    row("single-label host", "http://intranet/", "http://intranet:81/", true);
    row("unlisted top-level domain", "https://a.example.internal/", "https://b.example.internal/",
        true);
    row("local files", "file:///home/user/app/index.html", "file:///etc/hostname", true);
    row("file and web", "file:///srv/example.com/", "https://example.com/", false);
    row("blank pages", "about:blank", "about:blank", false);
    row("inline data", "data:text/html,a", "data:text/html,a", false);
}

void TWebContainmentTest::siteRule()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, sameSite);
    QCOMPARE(IsSameSite(QUrl(a), QUrl(b)), sameSite);
    QCOMPARE(IsSameSite(QUrl(b), QUrl(a)), sameSite);
}

void TWebContainmentTest::desktopRule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    const auto row = [](const char *url, QMessageBox::StandardButton answer, bool asked,
                        bool opened) {
        QTest::newRow(url) << QString::fromUtf8(url) << answer << asked << opened;
    };
    row("https://example.org/a?b=c#d", QMessageBox::NoButton, false, true);
    row("http://example.org/", QMessageBox::NoButton, false, true);
    row("mailto:someone@example.org?subject=Hi", QMessageBox::NoButton, false, true);
    // Blanks, quotes and shell characters stay inside the one argument.
    row("https://example.org/-a b\"c';$(rm -rf ~)`x`|y&z", QMessageBox::NoButton, false, true);
    row("tel:+15550100", QMessageBox::No, true, false);
    row("tel:+15550100", QMessageBox::Cancel, true, false);
    row("magnet:?xt=urn:btih:abc", QMessageBox::Yes, true, true);
    row("meetingapp://join?id=1", QMessageBox::Yes, true, true);
    for (const char *never :
         {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
          "blob:https://example.org/1-2", "about:blank", "view-source:https://example.org/",
          "http:/nohost", "-oProxyCommand=x:y"})
        row(never, QMessageBox::Yes, false, false);
}

// What a link the user acted on hands to the desktop, scheme by scheme.
void TWebContainmentTest::desktopRule()
{
    QFETCH(QString, url);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    TMessageBox::setNextAnswer(answer);
    const QUrl link(url);
    QCOMPARE(OpenOnDesktop(nullptr, link), opened);
    QCOMPARE(FOpened, opened ? QList<QUrl>{link} : QList<QUrl>());
    if (opened) {
        const QByteArray argument = FOpened.first().toEncoded();
        QVERIFY2(!argument.startsWith('-') && !argument.contains(' ') && !argument.contains('"'),
                 argument.constData());
    }
    QCOMPARE(TMessageBox::shown().size(), asked ? 1 : 0);
    if (asked) {
        const TMessageBox::TShown &question = TMessageBox::shown().first();
        QVERIFY(question.Text.startsWith(u"Open this link with another application?"));
        QVERIFY2(question.Text.contains(QString::fromLatin1(link.toEncoded())),
                 qPrintable(question.Text));
        QCOMPARE(question.DefaultButton, QMessageBox::No);
        // Not remembered: the same link asks again.
        TMessageBox::setNextAnswer(QMessageBox::No);
        OpenOnDesktop(nullptr, link);
        QCOMPARE(TMessageBox::shown().size(), 2);
    }
}

void TWebContainmentTest::newWindows_data()
{
    QTest::addColumn<QString>("action");  // %1: another site (the same server as localhost)
    QTest::addColumn<bool>("gesture");    // run on the user's click, or by the page itself
    QTest::addColumn<QString>("desktop"); // what reaches the desktop, if anything
    QTest::addColumn<QString>("window");  // title of the further window left open, if any
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to the one question, if any
    QTest::addColumn<bool>("popup");
    const auto row = [](const char *name, const char *action, bool gesture,
                        const char *desktop = "", const char *window = "", bool notice = false,
                        QMessageBox::StandardButton answer = QMessageBox::NoButton,
                        bool popup = false) {
        QTest::newRow(name) << QString::fromUtf8(action) << gesture << QString::fromUtf8(desktop)
                            << QString::fromUtf8(window) << notice << answer << popup;
    };
    row("same site", "window.open('/doc')", true, "", "Doc");
    row("same-site link", "document.getElementById('blank').click()", true, "", "Doc");
    row("same site, no gesture", "window.open('/doc')", false, "", "", true);
    row("other site", "window.open('%1/elsewhere')", true, "%1/elsewhere");
    row("other site, no gesture", "window.open('%1/elsewhere')", false, "", "", true);
    row("blank, then other site", "window.open('').location = '%1/elsewhere'", true,
        "%1/elsewhere");
    row("blank, then same site", "window.open('').location = '/doc'", true, "", "Doc");
    row("blank, no gesture", "window.open('')", false, "", "", true);
    row("blank, written into",
        "const w = window.open(''); w.document.write('<title>Print</title>"
        "<p>Written</p>'); w.document.close()",
        true, "", "Print");
    row("blank popup, written into",
        "window.open('', 'p', 'width=320,height=420').document.write('<p>Written</p>')", true, "",
        "", false, QMessageBox::NoButton, true);
    row("one action, three windows",
        "window.open('/doc'); window.open('/doc'); window.open('%1/elsewhere')", true, "", "Doc",
        true);
    row("program's scheme, denied", "window.open('magnet:?xt=urn:btih:abc')", true, "", "", false,
        QMessageBox::No);
    row("program's scheme, allowed", "window.open('magnet:?xt=urn:btih:abc')", true,
        "magnet:?xt=urn:btih:abc", "", false, QMessageBox::Yes);
    row("program's scheme link, denied", "document.getElementById('tel').click()", true, "", "",
        false, QMessageBox::No);
    row("program's scheme, no gesture", "location = 'tel:+15550100'", false);
    row("program's scheme window, no gesture", "window.open('tel:+15550100')", false, "", "", true);
    row("mail link", "document.getElementById('mail').click()", true, "mailto:someone@example.org");
    row("local file", "window.open('file:///etc/hostname')", true);
    row("sign-in popup of another site",
        "window.open('%1/signin', 'signin', 'width=320,height=420')", true, "", "", false,
        QMessageBox::NoButton, true);
}

// Where each kind of new window and link goes, in the real window, with a fake desktop opener.
void TWebContainmentTest::newWindows()
{
    QFETCH(QString, action);
    QFETCH(bool, gesture);
    QFETCH(QString, desktop);
    QFETCH(QString, window);
    QFETCH(bool, notice);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, popup);

    TDesktopCatcher engineOpened;
    for (const char *scheme : {"tel", "magnet", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &engineOpened, "Catch");
    const QString other = QStringLiteral("http://localhost:%1").arg(FServer.serverPort());
    const auto form = OpenForClicks(FServer.Url("/app"));
    QVERIFY(form);
    TWebAppWindows *windows = form->Windows();
    // Runs the script on a click or by the page itself, and waits until it has run: the click
    // and a later script reach the page by different ways, in either order.
    int actions = 0;
    const auto run = [&](const QString &script, bool click) {
        Js(*form,
           QStringLiteral("window.action = () => { try { %1 } finally { ++window.acted; } }; "
                          "window.acted = window.acted || 0")
               .arg(script));
        ++actions;
        if (click)
            QTest::mouseClick(form->Browser()->focusProxy(), Qt::LeftButton, {},
                              form->Browser()->rect().center());
        else
            Js(*form, QStringLiteral("window.action()"));
        QTRY_COMPARE_WITH_TIMEOUT(Js(*form, QStringLiteral("window.acted")).toInt(), actions,
                                  TTimeout::Page);
    };
    const auto titled = [&](const QString &title) {
        QList<TAppWindow *> found;
        for (TAppWindow *each : windows->Windows()) {
            if (each->windowTitle() == title || each->Browser()->url().toString() == title)
                found.append(each);
        }
        return found;
    };
    const auto withOther = [&](QString text) { return text.replace(QStringLiteral("%1"), other); };
    TMessageBox::setNextAnswer(answer);
    run(withOther(action), gesture);

    const QStringList expected =
        desktop.isEmpty() ? QStringList() : QStringList{withOther(desktop)};
    const auto opened = [&] {
        QStringList urls;
        for (const QUrl &url : std::as_const(FOpened))
            urls.append(url.toString());
        return urls;
    };
    QTRY_COMPARE_WITH_TIMEOUT(opened(), expected, TTimeout::Page);
    if (!window.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(titled(window).size(), 1, TTimeout::Page);
    if (window == u"Print") {
        // What was written shows, and stays when the user resizes the window.
        TAppWindow *written = titled(window).constFirst();
        auto *copy = written->findChild<QWebEngineView *>(QStringLiteral("WrittenPageCopy"));
        QWebEngineView *shown = copy ? copy : written->Browser();
        written->resize(written->size() + QSize(40, 30));
        // Shared with the answers, which may still come after the test has moved on.
        const auto text = std::make_shared<QString>();
        QTRY_VERIFY_WITH_TIMEOUT(
            (shown->page()->toPlainText([text](const QString &plain) { *text = plain; }),
             text->trimmed() == u"Written"),
            TTimeout::Page);
    }
    auto *noticeBar = form->findChild<TBlockedWindowNotice *>();
    QVERIFY(noticeBar);
    if (notice)
        QTRY_VERIFY_WITH_TIMEOUT(noticeBar->isVisible(), TTimeout::Page);
    if (popup)
        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<TPopupWindow *>(), TTimeout::Page);

    // Whatever else the action did has happened once a later click's window is there.
    run(QStringLiteral("window.open('/marker')"), true);
    QTRY_COMPARE_WITH_TIMEOUT(titled(QStringLiteral("Marker")).size(), 1, TTimeout::Page);
    QTRY_COMPARE_WITH_TIMEOUT(windows->Windows().size(), window.isEmpty() ? 1 : 2, TTimeout::Page);
    QCOMPARE(opened(), expected);
    QCOMPARE(engineOpened.Caught, QList<QUrl>());
    QCOMPARE(TMessageBox::shown().size(), answer == QMessageBox::NoButton ? 0 : 1);
    QCOMPARE(noticeBar->isVisible(), notice);
    QCOMPARE(form->findChild<TPopupWindow *>() != nullptr, popup);
    if (notice) {
        const QString label =
            noticeBar->findChild<QLabel *>(QStringLiteral("BlockedWindowLabel"))->text();
        QVERIFY2(label.contains(action.contains(u"/doc") ? QStringLiteral("/doc")
                                                         : QStringLiteral("localhost")) ||
                     action.contains(u"tel:") || action == u"window.open('')",
                 qPrintable(label));
        // Its button opens it after all, as the user's own action: a program's scheme asks.
        TMessageBox::setNextAnswer(QMessageBox::No);
        noticeBar->findChild<QPushButton *>(QStringLiteral("OpenBlockedWindowButton"))->click();
        QVERIFY(!noticeBar->isVisible());
        QCOMPARE(TMessageBox::shown().size(), action.contains(u"tel:") ? 1 : 0);
        TMessageBox::setNextAnswer(QMessageBox::NoButton);
        // The notice belongs to the page it was blocked on: the next page starts without it.
        run(withOther(action), false);
        QTRY_VERIFY_WITH_TIMEOUT(noticeBar->isVisible(), TTimeout::Page);
        form->Browser()->page()->triggerAction(QWebEnginePage::Reload);
        QTRY_VERIFY_WITH_TIMEOUT(!noticeBar->isVisible(), TTimeout::Page);
    }
    for (const char *scheme : {"tel", "magnet", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// The designer's preview shows its window modally; the windows its page opens still take the
// user's clicks.
void TWebContainmentTest::modalWindowsFurtherWindowsTakeInput()
{
    FServer.Serve("/clickme", R"html(<title>Doc</title><body style="margin:0">
<button style="position:fixed;left:0;top:0;width:100vw;height:100vh"
 onclick="document.title = 'Clicked'"></button>)html");
    const auto form = OpenForClicks(FServer.Url("/app"), true);
    QVERIFY(form);
    Js(*form, QStringLiteral("window.action = () => window.open('/clickme')"));
    QTest::mouseClick(form->Browser()->focusProxy(), Qt::LeftButton, {},
                      form->Browser()->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(form->Windows()->Windows().size(), 1, TTimeout::Page);
    TAppWindow *further = form->Windows()->Windows().constFirst();
    QVERIFY(QTest::qWaitForWindowExposed(further));
    QTRY_COMPARE_WITH_TIMEOUT(further->windowTitle(), QStringLiteral("Doc"), TTimeout::Page);
    // Through the window system, where a window that a modal one blocks gets no clicks.
    QWidget *page = further->Browser()->focusProxy();
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(further->windowHandle(), Qt::LeftButton, {},
                                                page->mapTo(further, page->rect().center())),
                              further->windowTitle() == u"Clicked"),
                             TTimeout::Page);
}

// A download shows in the window whose page started it; one that a window opened blank for it
// started shows in the main window, as that window closes.
void TWebContainmentTest::downloadsShowInTheirWindow()
{
    // Never complete, so each stays in its strip until the test ends.
    FServer.Serve("/file", {"application/octet-stream", QByteArray(1000, 'x'),
                            "Content-Disposition: attachment; filename=\"f.bin\"\r\n", 1'000'000});
    QTemporaryDir folder;
    const auto form = OpenForClicks(FServer.Url("/app"));
    QVERIFY(form);
    const auto click = [&](const QString &script) {
        Js(*form, QStringLiteral("window.action = () => { %1 }").arg(script));
        QTest::mouseClick(form->Browser()->focusProxy(), Qt::LeftButton, {},
                          form->Browser()->rect().center());
    };
    const auto strip = [](QWidget *window) {
        return window->findChild<QWidget *>(QStringLiteral("DownloadBar"));
    };
    TWebAppWindows *windows = form->Windows();

    click(QStringLiteral("window.open('/doc')"));
    QTRY_COMPARE_WITH_TIMEOUT(windows->Windows().size(), 1, TTimeout::Page);
    TAppWindow *further = windows->Windows().constFirst();
    QTRY_COMPARE_WITH_TIMEOUT(further->windowTitle(), QStringLiteral("Doc"), TTimeout::Page);
    TFileDialog::setNextFileName(folder.filePath(QStringLiteral("1.bin")));
    further->Browser()->load(FServer.Url("/file"));
    QTRY_VERIFY_WITH_TIMEOUT(strip(further)->isVisible(), TTimeout::Page);
    QVERIFY(strip(form.get())->isHidden());

    TFileDialog::setNextFileName(folder.filePath(QStringLiteral("2.bin")));
    click(QStringLiteral("window.open('').location = '/file'"));
    QTRY_VERIFY_WITH_TIMEOUT(strip(form.get())->isVisible(), TTimeout::Page);
    QTRY_COMPARE_WITH_TIMEOUT(windows->Windows().size(), 1, TTimeout::Page);
    QCOMPARE(strip(further)->findChildren<TDownloadItem *>().size(), 1);
}

// A strip shows the origin while the window is on another site, and takes the user back.
void TWebContainmentTest::originStrip()
{
    const auto form = Open(FServer.Url("/app"));
    QVERIFY(form);
    auto *strip = form->findChild<TOriginStrip *>();
    QVERIFY(strip);
    QVERIFY(!strip->isVisible());
    const QString other = QStringLiteral("http://localhost:%1").arg(FServer.serverPort());
    // A plain link elsewhere stays in the window, as sign-in flows need.
    Js(*form, QStringLiteral("location = '%1/signin'").arg(other));
    QTRY_COMPARE_WITH_TIMEOUT(form->Browser()->title(), QStringLiteral("Signin"), TTimeout::Page);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), TTimeout::Event);
    QCOMPARE(strip->findChild<QLabel *>(QStringLiteral("OriginLabel"))->text(), other);
    QVERIFY(strip->findChild<QLabel *>(QStringLiteral("NotSecureLabel"))->isVisible());
    QVERIFY2(strip->accessibleName().contains(QStringLiteral("not secure")) &&
                 strip->accessibleName().contains(other),
             qPrintable(strip->accessibleName()));
    QVERIFY(form->Browser()->geometry().top() >= strip->geometry().bottom());
    QCOMPARE(FOpened, QList<QUrl>());

    strip->findChild<QPushButton *>(QStringLiteral("BackToWebAppButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(form->Browser()->title(), QStringLiteral("App"), TTimeout::Page);
    QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), TTimeout::Event);
    QCOMPARE(form->Browser()->url(), FServer.Url("/app"));
    QCOMPARE(form->Browser()->geometry().top(), 0);
}

// A web app from a local file shows its own images, styles and scripts but reads no other file.
void TWebContainmentTest::localFileApp()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&](const QString &name, const QByteArray &data) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder.filePath(QStringLiteral("picture.png"))));
    write(QStringLiteral("style.css"), "body { margin-left: 17px; }");
    write(QStringLiteral("script.js"), "window.ownScript = true;");
    write(QStringLiteral("secret.txt"), "secret");
    write(QStringLiteral("index.html"), R"(<title>Local</title>
<link rel="stylesheet" href="style.css"><script src="script.js"></script>
<body><img id="picture" src="picture.png"><script>
window.probe = async () => {
  const read = async url => { try { return 'read: ' + await (await fetch(url)).text(); }
                              catch (e) { return 'refused'; } };
  return [await read('secret.txt'), await read('file:///etc/hostname')].join('|');
};
</script></body>)");

    const auto form = Open(QUrl::fromLocalFile(folder.filePath(QStringLiteral("index.html"))));
    QVERIFY(form);
    QTRY_COMPARE_WITH_TIMEOUT(
        Js(*form, QStringLiteral("document.getElementById('picture').naturalWidth")).toInt(), 3,
        TTimeout::Page);
    QCOMPARE(Js(*form, QStringLiteral("getComputedStyle(document.body).marginLeft")).toString(),
             QStringLiteral("17px"));
    QCOMPARE(Js(*form, QStringLiteral("window.ownScript === true")).toBool(), true);
    Js(*form, QStringLiteral("window.probe().then(r => { window.probed = r; })"));
    QString probed;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(probed = Js(*form, QStringLiteral("window.probed || ''")).toString()).isEmpty(),
        TTimeout::Page);
    QCOMPARE(probed, QStringLiteral("refused|refused"));
}

int main(int argc, char **argv)
{
    // Stand-in camera and microphone: without devices the engine refuses before asking.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream");
    QApplication app(argc, argv);
    TWebContainmentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webcontainment.moc"
