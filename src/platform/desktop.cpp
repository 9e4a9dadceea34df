#include "desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cups/cups.h>

namespace pt {

print_job::print_job(const QString& file, const QString& title, const QPageSize& paper,
                     std::function<bool(const QString& file)> hand_over)
    : file_(file), writer_(std::make_unique<QPdfWriter>(file)), hand_over_(std::move(hand_over)) {
    writer_->setTitle(title);
    writer_->setResolution(1200);
    QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    writer_->setPageLayout(layout);
}

print_job::~print_job() {
    writer_.reset();
    // A job never handed over leaves no file behind.
    if (hand_over_) QFile::remove(file_);
}

bool print_job::submit() {
    writer_.reset(); // closes the file
    const auto hand_over = std::exchange(hand_over_, nullptr);
    if (hand_over && hand_over(file_)) return true;
    QFile::remove(file_);
    return false;
}

namespace {

// An opener still running this long after it started has taken the hand-off: some openers run the
// program they start in the foreground until it closes.
constexpr int opener_settle_ms = 10000;

// Runs xdg-open on the target without waiting for it. It fails when it cannot be started or ends
// with a code other than 0 before it settles; the failure is reported from the event loop.
void run_opener(const QString& target, handoff_failure on_failure) {
    auto* opener = new QProcess(QCoreApplication::instance());
    // No pipes to us: a program the opener starts may outlive it and this program.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    auto pending = std::make_shared<handoff_failure>(std::move(on_failure));
    const auto fail = [pending] {
        if (const handoff_failure f = std::exchange(*pending, nullptr))
            QTimer::singleShot(0, QCoreApplication::instance(), f);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, fail](QProcess::ProcessError e) {
                         if (e != QProcess::FailedToStart) return; // the end follows
                         fail();
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, fail](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) fail();
                         opener->deleteLater();
                     });
    QTimer::singleShot(opener_settle_ms, opener, [pending] { *pending = nullptr; });
    opener->start(QStringLiteral("xdg-open"), {target});
}

// The paper the destination prints on by default; A4 when it does not say.
QPageSize paper_of(cups_dest_t* dest) {
    QPageSize paper(QPageSize::A4);
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
            size.length > 0)
            paper = QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                              QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        cupsFreeDestInfo(info);
    }
    return paper;
}

struct real_desktop : desktop_services {
    void open(const QString& path_or_url, handoff_failure on_failure) override {
        run_opener(path_or_url, std::move(on_failure));
    }
    void compose_mail(const QString& subject, const QString& body,
                      handoff_failure on_failure) override {
        run_opener(QString::fromLatin1(mailto_url(subject, body).toEncoded()),
                   std::move(on_failure));
    }
    // CUPS chooses the destination as its own commands do: LPDEST, then PRINTER, then the user's
    // and the server's default. A named destination that does not exist is not replaced by
    // another: printing there would put the pages where the user does not look for them.
    print_start start_print(const QString& title) override {
        const std::shared_ptr<cups_dest_t> dest(
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr), [](cups_dest_t* d) {
                if (d) cupsFreeDests(1, d);
            });
        if (!dest) {
            named_queue asked = queue_from_environment();
            if (asked.name.isEmpty()) return {};
            return {printer_state::missing, {}, std::move(asked)};
        }
        const char* accepting =
            cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting && qstrcmp(accepting, "false") == 0) return {printer_state::refusing, {}, {}};
        auto folder = std::make_shared<QTemporaryDir>();
        const QByteArray job_title = title.toUtf8();
        // The destination's options go with the job, as with lp: the user's saved choices.
        auto hand_over = [folder, dest, job_title](const QString& file) {
            return cupsPrintFile(dest->name, QFile::encodeName(file).constData(),
                                 job_title.constData(), dest->num_options, dest->options) != 0;
        };
        return {printer_state::ready,
                std::make_unique<print_job>(folder->filePath(QStringLiteral("job.pdf")), title,
                                            paper_of(dest.get()), std::move(hand_over)),
                {}};
    }
};

std::shared_ptr<desktop_services>& installed() {
    static std::shared_ptr<desktop_services> d = std::make_shared<real_desktop>();
    return d;
}
} // namespace

named_queue queue_from_environment() {
    // Set, LPDEST alone counts, as with CUPS.
    if (qEnvironmentVariableIsSet("LPDEST")) {
        const QString d = qEnvironmentVariable("LPDEST");
        return d.isEmpty() ? named_queue{} : named_queue{d, QStringLiteral("LPDEST")};
    }
    if (const QString p = qEnvironmentVariable("PRINTER"); !p.isEmpty() && p != QLatin1String("lp"))
        return {p, QStringLiteral("PRINTER")};
    return {};
}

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

void recording_desktop::open(const QString& path_or_url, handoff_failure on_failure) {
    opened << path_or_url;
    if (!open_result && on_failure) on_failure();
}

void recording_desktop::compose_mail(const QString& subject, const QString& body,
                                     handoff_failure on_failure) {
    mails.push_back({subject, body});
    if (!mail_result && on_failure) on_failure();
}

print_start recording_desktop::start_print(const QString& title) {
    // The print system's own choice of the queue.
    if (named_queue asked = queue_from_environment();
        !asked.name.isEmpty() && !queues.contains(asked.name.section('/', 0, 0)))
        return {printer_state::missing, {}, std::move(asked)};
    if (printer != printer_state::ready) return {printer, {}, {}};
    const QString folder = pdf_folder.isEmpty() ? QDir::tempPath() : pdf_folder;
    const QString file =
        QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(printed.size() + 1));
    auto hand_over = [this](const QString& f) {
        if (!take_jobs) return false;
        printed << f;
        return true;
    };
    return {
        printer_state::ready,
        std::make_unique<print_job>(file, title, QPageSize(QPageSize::A4), std::move(hand_over)),
        {}};
}

} // namespace pt
