#pragma once
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPdfWriter;
class QUrl;

namespace pt {

// One print job. Its pages are drawn on a PDF writer at the printer's paper size, full page (the
// origin at the paper's top-left corner), and handed to the printer whole once drawn, so that a
// job the printer does not take is known and nothing of it goes out.
class print_job {
  public:
    // hand_over gets the finished file and tells whether the printer took it.
    print_job(const QString& file, const QString& title, const QPageSize& paper,
              std::function<bool(const QString& file)> hand_over);
    ~print_job();
    print_job(const print_job&) = delete;
    print_job& operator=(const print_job&) = delete;

    QPdfWriter& pages() { return *writer_; }
    // After the painter has ended: false when the printer did not take the job.
    bool submit();

  private:
    QString file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::function<bool(const QString&)> hand_over_;
};

enum class printer_state {
    ready,
    none,     // no printer is chosen, or the default one does not exist
    missing,  // the queue LPDEST or PRINTER names does not exist
    refusing, // the printer does not accept jobs
};

// The queue the environment names for printing, as CUPS and its commands read it: LPDEST when it
// is set (empty, it names none), else PRINTER unless it is "lp" (which names the default
// printer); empty when neither names one.
struct named_queue {
    QString name;     // as written, with an instance after a slash when there is one
    QString variable; // LPDEST or PRINTER
};
named_queue queue_from_environment();

struct print_start {
    printer_state state = printer_state::none;
    std::unique_ptr<print_job> job; // when ready
    named_queue queue;              // when missing: the queue asked for
};

// Runs once when a hand-off to another program fails: at once, or later, from the event loop,
// when the program started to take it gives up.
using handoff_failure = std::function<void()>;

// What the program hands to the desktop. The default opens real programs; tests install a recorder.
struct desktop_services {
    virtual ~desktop_services() = default;
    // Opens a file or address with its registered program.
    virtual void open(const QString& path_or_url, handoff_failure on_failure = {}) = 0;
    // Opens the mail client's compose window with a subject and a plain-text body.
    virtual void compose_mail(const QString& subject, const QString& body,
                              handoff_failure on_failure = {}) = 0;
    // A job for the printer the desktop prints on (the one LPDEST or PRINTER names, else the
    // default), when it exists and accepts jobs.
    virtual print_start start_print(const QString& title) = 0;
};

// The compose address of a new message: mailto: with the subject and body percent-encoded as
// UTF-8, every line break as %0D%0A, so that no character of the texts ends a field or adds one.
QUrl mailto_url(const QString& subject, const QString& body);

desktop_services& desktop();
// Installs a replacement; nullptr restores the real desktop.
void set_desktop(std::shared_ptr<desktop_services> d);

// Records every request and launches nothing; the printer writes each job it takes as a PDF file
// in a folder. Each outcome can be set to fail.
struct recording_desktop : desktop_services {
    explicit recording_desktop(QString pdf_folder = QString())
        : pdf_folder(std::move(pdf_folder)) {}
    void open(const QString& path_or_url, handoff_failure on_failure = {}) override;
    void compose_mail(const QString& subject, const QString& body,
                      handoff_failure on_failure = {}) override;
    print_start start_print(const QString& title) override;

    QString pdf_folder;
    bool open_result = true; // false: the opener fails
    bool mail_result = true; // false: the mail program fails
    printer_state printer = printer_state::ready;
    // The queues the print system has: one that LPDEST or PRINTER names and that is not among
    // them does not exist.
    QStringList queues{QStringLiteral("PDF")};
    bool take_jobs = true; // false: the printer does not take a finished job
    QStringList opened;
    struct mail {
        QString subject, body;
    };
    std::vector<mail> mails;
    QStringList printed; // the PDF files of the jobs the printer took
};

} // namespace pt
