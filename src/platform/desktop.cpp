#include "desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QUrl>

namespace pt {

namespace {
struct real_desktop : desktop_services {
    bool open(const QString& path_or_url) override {
        const QUrl url = QFileInfo(path_or_url).isAbsolute() ? QUrl::fromLocalFile(path_or_url)
                                                             : QUrl(path_or_url);
        return QDesktopServices::openUrl(url);
    }
    bool compose_mail(const QString& subject, const QString& body) override {
        return QDesktopServices::openUrl(mailto_url(subject, body));
    }
    std::unique_ptr<QPrinter> printer() override {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
};

std::shared_ptr<desktop_services>& installed() {
    static std::shared_ptr<desktop_services> d = std::make_shared<real_desktop>();
    return d;
}
} // namespace

QUrl mailto_url(const QString& subject, const QString& body) {
    const auto field = [](QString text) {
        // Every break, whichever way it was written, as CR LF.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return QUrl::toPercentEncoding(text);
    };
    return QUrl::fromEncoded("mailto:?subject=" + field(subject) + "&body=" + field(body),
                             QUrl::StrictMode);
}

desktop_services& desktop() {
    return *installed();
}

void set_desktop(std::shared_ptr<desktop_services> d) {
    installed() = d ? std::move(d) : std::make_shared<real_desktop>();
}

bool recording_desktop::open(const QString& path_or_url) {
    opened << path_or_url;
    return open_result;
}

bool recording_desktop::compose_mail(const QString& subject, const QString& body) {
    mails.push_back({subject, body});
    return mail_result;
}

std::unique_ptr<QPrinter> recording_desktop::printer() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString folder = pdf_folder.isEmpty() ? QDir::tempPath() : pdf_folder;
    const QString file =
        QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(printed.size() + 1));
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(file);
    printed << file;
    return p;
}

} // namespace pt
