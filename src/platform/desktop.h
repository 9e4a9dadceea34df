#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QUrl;

namespace pt {

// What the program hands to the desktop. The default opens real programs; tests install a recorder.
struct desktop_services {
    virtual ~desktop_services() = default;
    // Opens a file or address with its registered program; false when nothing could open it.
    virtual bool open(const QString& path_or_url) = 0;
    // Opens the mail client's compose window with a subject and a plain-text body.
    virtual bool compose_mail(const QString& subject, const QString& body) = 0;
    // The printer that print jobs go to (the default printer, or a PDF file in tests).
    virtual std::unique_ptr<QPrinter> printer() = 0;
};

// The compose address of a new message: mailto: with the subject and body percent-encoded as
// UTF-8, every line break as %0D%0A, so that no character of the texts ends a field or adds one.
QUrl mailto_url(const QString& subject, const QString& body);

desktop_services& desktop();
// Installs a replacement; nullptr restores the real desktop.
void set_desktop(std::shared_ptr<desktop_services> d);

// Records every request and launches nothing; printing goes to PDF files in a folder.
struct recording_desktop : desktop_services {
    explicit recording_desktop(QString pdf_folder = QString())
        : pdf_folder(std::move(pdf_folder)) {}
    bool open(const QString& path_or_url) override;
    bool compose_mail(const QString& subject, const QString& body) override;
    std::unique_ptr<QPrinter> printer() override;

    QString pdf_folder;
    bool open_result = true;
    bool mail_result = true;
    QStringList opened;
    struct mail {
        QString subject, body;
    };
    std::vector<mail> mails;
    QStringList printed; // PDF files handed out
};

} // namespace pt
