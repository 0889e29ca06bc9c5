#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtDialogs.h"
#include "Platform/AppKit/Qt/ToolkitTranslations.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/Sealing.h"
#include "tests/Support/MemorySearch.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// Writes the dialog's picture and gives the lightness of its background near the top-left corner.
int backgroundLightness(QWidget& dialog, const std::string& name) {
    dialog.adjustSize();
    const QImage image = dialog.grab().toImage();
    const std::string path = std::string(DIALOG_SHOTS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    return image.pixelColor(4, 4).lightness();
}

// Shows `ask` for a window in `look` in an application of the other look, and draws what the
// Qt backend would show for the question it asked.
void expectDialogInLook(const std::string& name, const std::function<void(const std::shared_ptr<Window>&)>& ask,
                        const std::function<std::unique_ptr<QWidget>(const ModalHost::Request&)>& dialogFor) {
    for (const bool dark : {false, true}) {
        Application::shared().setAppearance(dark ? Appearance::aqua() : Appearance::darkAqua());
        auto window = Window::make({{0, 0}, {300, 200}});
        window->setAppearance(dark ? Appearance::darkAqua() : Appearance::aqua());
        std::unique_ptr<QWidget> shown;
        ModalHost::shared().setHandler([&](const ModalHost::Request& request) -> std::optional<ModalHost::Answer> {
            shown = dialogFor(request);
            return std::nullopt;
        });
        ask(window);
        ModalHost::shared().reset();
        ASSERT_TRUE(shown) << name;
        const std::string shot = name + "-" + (dark ? "Dark" : "Light");
        const int background = backgroundLightness(*shown, shot);
        EXPECT_EQ(background < 100, dark) << shot << ": " << background;
    }
    Application::shared().reset();
}

// Qt draws an alert's message box and an open panel's file dialog in the look of the window they
// are shown for: dark behind light text in Dark, light behind dark text in Light.
// A short alert is still wide enough for its whole title beside the window manager's buttons,
// which would cut it otherwise.
TEST(QtDialogs, AShortAlertHasRoomForItsTitle) {
    QtBackend::install();
    Alert alert;
    alert.messageText = "Fail";
    alert.addButton("OK");
    std::vector<QPushButton*> buttons;
    const auto box = messageBox(alert, buttons);
    box->ensurePolished();
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 160);
}

// What is typed into an alert's secure field is not shown and comes back with the button pressed.
TEST(QtDialogs, AnAlertsSecureFieldHidesWhatIsTypedAndAnswersIt) {
    QtBackend::install();
    Alert alert;
    alert.messageText = "kept.txt";
    alert.addSecureField();
    alert.addButton("Take Back");
    alert.addButton("Cancel");
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        typing.stop();
        if (auto* field = box->findChild<QLineEdit*>()) {
            echo = field->echoMode();
            field->setText("typed secret");
        }
        for (auto* button : box->buttons())
            if (button->text() == "Take Back") button->click();
    });
    typing.start(10);
    const auto answer = askWithQtDialogs({&alert, nullptr, nullptr});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->response, alertFirstButtonReturn);
    EXPECT_EQ(answer->secureText, "typed secret");
    EXPECT_EQ(echo, QLineEdit::Password);
}

// A passcode typed into the secure field is nowhere in memory once its answer is wiped: neither the
// field's text nor a copy made to answer it stays, as text or as the toolkit's wide characters.
TEST(QtDialogs, ASecureFieldsTextIsWipedOnceAnswered) {
    QtBackend::install();
    Alert alert;
    alert.messageText = "kept.txt";
    alert.addSecureField();
    alert.addButton("Take Back");
    const auto masked = testsupport::maskedPasscode();
    std::vector<unsigned char> wide;
    for (const auto byte : masked) wide.insert(wide.end(), {byte, testsupport::mask});
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        typing.stop();
        std::string typed;
        for (const auto byte : masked) typed.push_back(static_cast<char>(byte ^ testsupport::mask));
        if (auto* field = box->findChild<QLineEdit*>())
            field->setText(QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())));
        Sealing::wipe(typed);
        for (auto* button : box->buttons()) button->click();
    });
    typing.start(10);
    auto answer = askWithQtDialogs({&alert, nullptr, nullptr});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->secureText.size(), masked.size());
    Sealing::wipe(answer->secureText);
    EXPECT_FALSE(testsupport::inMemory(masked)) << "a copy of the passcode's text stays";
    EXPECT_FALSE(testsupport::inMemory(wide)) << "a copy of the passcode's wide characters stays";
}

TEST(QtDialogs, AlertsAndOpenPanelsShowInTheLookOfTheirWindow) {
    QtBackend::install();
    std::filesystem::create_directories(DIALOG_SHOTS_DIR);
    Alert alert;
    alert.messageText = "Remove the selected items?";
    alert.informativeText = "They go to the Trash.";
    alert.addButton("Remove");
    alert.addButton("Cancel");
    expectDialogInLook(
        "alert", [&](const auto& window) { alert.beginSheetModal(window, nullptr); },
        [](const ModalHost::Request& request) -> std::unique_ptr<QWidget> {
            std::vector<QPushButton*> buttons;
            auto box = messageBox(*request.alert, buttons);
            EXPECT_EQ(buttons.size(), 2u);
            // Titled with the brand that runs.
            EXPECT_EQ(box->windowTitle().toStdString(), Bundle::mainBundle()->displayName());
            return box;
        });

    testsupport::TempDir dir;
    // The file dialog saves its state in the user's Qt settings: here, not in the real home folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.mkdir("settings")));
    dir.mkdir("Documents");
    dir.write("notes.txt", "x");
    const auto panel = OpenPanel::make();
    panel->directoryURL = URL::fileURLWithPath(dir.path());
    expectDialogInLook(
        "open-panel", [&](const auto& window) { panel->beginSheetModal(window, nullptr); },
        [](const ModalHost::Request& request) -> std::unique_ptr<QWidget> { return fileDialog(*request.panel); });
}

// A panel opens at the home folder; where it may choose folders as well as files, its accept button
// takes the selected folder rather than entering it, and one for files alone still enters it.
TEST(QtDialogs, OpenPanelsStartAtHomeAndChooseAFolderWhereFoldersAreAllowed) {
    QtBackend::install();
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.mkdir("settings")));
    std::filesystem::create_directories(Locations::home() + "/Shared");
    for (const bool files : {true, false}) {
        const auto panel = OpenPanel::make();
        panel->canChooseFiles = true;
        panel->canChooseDirectories = !files;
        const auto dialog = fileDialog(*panel);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), Locations::home());
        dialog->selectFile("Shared");
        QMetaObject::invokeMethod(dialog.get(), "accept", Qt::DirectConnection);  // the accept button
        if (files) {
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), Locations::home() + "/Shared") << "entered";
        } else {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(Locations::home() + "/Shared")});
        }
    }
}

// The folder dialog's own words follow the desktop's language; with no translation for it, English.
TEST(QtDialogs, TheFileDialogSpeaksTheLanguageItWasGiven) {
    QtBackend::install();
    testsupport::TempDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.mkdir("settings")));
    const auto lookIn = [] {
        const auto dialog = fileDialog(*OpenPanel::make());
        const auto* label = dialog->findChild<QLabel*>("lookInLabel");
        return label ? label->text().toStdString() : std::string("(no label)");
    };
    ASSERT_TRUE(speakToolkitLanguage(QLocale(QLocale::Japanese, QLocale::Japan)));
    EXPECT_EQ(lookIn(), QCoreApplication::translate("QFileDialog", "Look in:").toStdString());
    EXPECT_NE(lookIn(), "Look in:");
    EXPECT_FALSE(speakToolkitLanguage(QLocale::c()));
    EXPECT_EQ(lookIn(), "Look in:");
    speakToolkitLanguage(QLocale::system());
}

}  // namespace
