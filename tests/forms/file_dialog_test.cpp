// The dialog "Bericht öffnen…" shows: it only chooses (no deleting, renaming or new folders), and
// it tells nothing from what a file holds, so no special file can block it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/inotify.h>
#endif

#include <filesystem>
#include <fstream>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "forms/messages.h"
#include "temp_folder.h"

namespace vsk::forms {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

QFileSystemModel* modelOf(QFileDialog& dialog)
{
    return dialog.findChild<QFileSystemModel*>();
}

// The dialog shown on folder, without its own event loop, until it has listed count entries.
void showOn(QFileDialog& dialog, const fs::path& folder, int count)
{
    dialog.setDirectory(QString::fromStdString(folder.string()));
    dialog.show();
    QFileSystemModel* model = modelOf(dialog);
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(QString::fromStdString(folder.string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == count; }))
        << model->rowCount(root) << " entries listed";
}

// Each case makes its dialog once its folder exists: a model lists a folder made after it read
// the folder's parent only once the system tells it of the change.
class ReportFileDialogTest : public ::testing::Test {};

TEST_F(ReportFileDialogTest, OnlyChoosesNeverDeletesRenamesOrMakesFolders)
{
    TempFolder folder;
    fs::create_directory("Ordner");
    std::ofstream("Ordner/drin.txt") << "Inhalt";
    const ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    EXPECT_TRUE(dialog.testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    ASSERT_NO_FATAL_FAILURE(showOn(dialog, folder.path(), 1));

    for (const char* name : {"qt_rename_action", "qt_delete_action"}) {
        const auto* action = dialog.findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->isEnabled()) << name;
    }
    const auto* newFolder = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton"));
    ASSERT_NE(newFolder, nullptr);
    EXPECT_FALSE(newFolder->isVisible());
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        EXPECT_EQ(view->dragDropMode(), QAbstractItemView::NoDragDrop) << view->objectName().toStdString();

    // The folder chosen in the list, then Delete and F2 as the user presses them. A question a
    // writable dialog would ask is closed unanswered, and counted.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QFileSystemModel* model = modelOf(dialog);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0, list->rootIndex()));
    ASSERT_EQ(list->currentIndex().data().toString(), QStringLiteral("Ordner"));
    int asked = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) {
            ++asked;
            modal->close();
        }
    });
    closer.start(50);
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_F2);
    QCoreApplication::processEvents();
    closer.stop();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(list->viewport()->findChildren<QLineEdit*>().isEmpty());  // no name being edited
    EXPECT_TRUE(fs::exists("Ordner/drin.txt"));
    EXPECT_TRUE(model->isReadOnly());
    EXPECT_FALSE(model->flags(list->currentIndex()) & Qt::ItemIsEditable);
}

// A name typed for a file that is not there is handed on for the program's own warning; the
// dialog shows no box of its own, which would hold the typed name whole, however long.
TEST_F(ReportFileDialogTest, AMissingFileIsHandedOnWithoutABoxOfItsOwn)
{
    TempFolder folder;
    const ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    ASSERT_NO_FATAL_FAILURE(showOn(dialog, folder.path(), 0));
    int asked = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) {
            ++asked;
            modal->close();
        }
    });
    closer.start(20);
    const QString name = QString(200, QLatin1Char('x')) + QStringLiteral(".txt");
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    closer.stop();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().first()).fileName(), name);
}

// The dialog's destructor writes Qt's settings of the user; the program keeps none.
TEST_F(ReportFileDialogTest, KeepsNoSettings)
{
    const ReportFileDialog chooser;
#ifdef _WIN32
    // The registry cannot be sent elsewhere: one dialog serves the run and is never destroyed.
    const ReportFileDialog second;
    EXPECT_EQ(&*second, &*chooser);
#else
    const QString where = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(where.startsWith(QStringLiteral("/dev/null/"))) << where.toStdString();
    {
        const ReportFileDialog other;
        other->setDirectory(QDir::tempPath());
        EXPECT_NE(&*other, &*chooser);
    }
    EXPECT_FALSE(QFileInfo::exists(where));
#endif
}

// Files whose content says another type than their name: the dialog goes by the name only.
TEST_F(ReportFileDialogTest, TellsNoTypeFromWhatAFileHolds)
{
    TempFolder folder;
    std::ofstream("ohne Endung", std::ios::binary) << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n";
    std::ofstream("bild.dat", std::ios::binary) << "\x89PNG\r\n\x1A\n";
    fs::create_directory("Ordner");
    const ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    ASSERT_NO_FATAL_FAILURE(showOn(dialog, folder.path(), 3));
    QFileSystemModel* model = modelOf(dialog);
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"ohne Endung", "Datei"}, {"bild.dat", "DAT-Datei"}, {"Ordner", "Ordner"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex index = model->index(QString::fromStdString((folder.path() / c.name).string()));
        ASSERT_TRUE(index.isValid());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->type(index).isEmpty(); }));
        EXPECT_EQ(model->type(index), QString::fromUtf8(c.type));
    }
}

#ifdef __linux__
// Not one file is opened to be shown: listed, chosen in the list, its name typed and completed.
TEST_F(ReportFileDialogTest, OpensNoFileToShowIt)
{
    TempFolder folder;
    std::ofstream("ohne Endung", std::ios::binary) << "%PDF-1.4\n";
    std::ofstream("bericht.txt", std::ios::binary) << "***** VSK-ARMORY *****\r\n";
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_OPEN | IN_ACCESS), 0);
    const ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    ASSERT_NO_FATAL_FAILURE(showOn(dialog, folder.path(), 2));
    QFileSystemModel* model = modelOf(dialog);
    for (const char* name : {"ohne Endung", "bericht.txt"}) {
        const QModelIndex index = model->index(QString::fromStdString((folder.path() / name).string()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->type(index).isEmpty() && !model->fileIcon(index).isNull(); })) << name;
    }
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ohne"));
    QTest::keyClicks(box, QStringLiteral(" Endung"));
    QCoreApplication::processEvents();

    std::vector<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (!(event->mask & IN_ISDIR) && event->len > 0)
                opened.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_TRUE(opened.empty()) << "opened: " << ::testing::PrintToString(opened);
}
#endif

#ifndef _WIN32
// A file that looks plain and blocks whoever reads it: typed into the file-name box, the name is
// completed and listed without a read, so the windows answer on.
TEST_F(ReportFileDialogTest, ASpecialFileThatBlocksItsReaderDoesNotBlockTheDialog)
{
    // Only root may read the kernel's messages; for anyone else the read fails at once.
    if (::geteuid() != 0 || !std::ifstream("/proc/kmsg"))
        GTEST_SKIP() << "needs root: /proc/kmsg blocks only a reader allowed to read it";
    const ReportFileDialog chooser;
    QFileDialog& dialog = *chooser;
    ASSERT_NO_FATAL_FAILURE(showOn(dialog, fs::current_path(), modelOf(dialog)->rowCount(modelOf(dialog)->index(QDir::currentPath()))));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("/proc/km"));
    const QModelIndex index = modelOf(dialog)->index(QStringLiteral("/proc/kmsg"));
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(modelOf(dialog)->type(index), QStringLiteral("Datei"));
    dialog.setDirectory(QStringLiteral("/proc"));
    QCoreApplication::processEvents();
    EXPECT_EQ(modelOf(dialog)->type(modelOf(dialog)->index(QStringLiteral("/proc/kmsg"))), QStringLiteral("Datei"));
}
#endif

}  // namespace
}  // namespace vsk::forms
