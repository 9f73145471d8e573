#include "CheckFixture.h"
#include "PictureFixture.h"
#include "ProgramWindows.h"
#include "check/frmKontroll.h"
#include "maker/FileFolders.h"
#include "maker/SoundInput.h"
#include "maker/SoundShaper.h"
#include "maker/frmSkapaSpel.h"
#include "platform/FileSystem.h"
#include "platform/WavHeader.h"
#include "play/frmBildSpel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QtMath>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <condition_variable>
#include <mutex>

namespace {

// A second of a 440 Hz tone, as decoded sound.
std::vector<float> Tone(int rate) {
    std::vector<float> samples(rate);
    for (int i = 0; i < rate; ++i) {
        samples[i] = 0.5F * static_cast<float>(qSin(2 * M_PI * 440 * i / rate));
    }
    return samples;
}

// A microphone that records a tone, or none at all.
class FakeInput : public SoundInput {
public:
    explicit FakeInput(QString missing = {}) : missing_(std::move(missing)) {}
    QString Missing() const override { return missing_; }
    void Start() override { running = true; }
    float TakeLevel() override { return running ? 0.5F : 0.0F; }
    SoundDecoder::Pcm Stop() override {
        running = false;
        return {Tone(8000), 1, 8000};
    }
    bool running = false;

private:
    QString missing_;
};

// A sound file that takes as long to read as the test lets it: it tells that half
// of it is read, then waits until it is stopped or let go, and gives a tone.
class WaitingDecoder : public SoundDecoder {
public:
    Pcm Decode(const QString&, const Watch& watch) override {
        watch.progress(0.5);
        std::unique_lock lock(mutex_);
        std::stop_token stop = watch.stop;
        going_.wait(lock, stop, [this] { return letGo_; });
        letGo_ = false;
        if (stop.stop_requested()) {
            ++stopped;
            return {};
        }
        return {Tone(8000), 1, 8000};
    }
    void LetGo() {
        const std::lock_guard lock(mutex_);
        letGo_ = true;
        going_.notify_all();
    }
    std::atomic<int> stopped{0};

private:
    std::mutex mutex_;
    std::condition_variable_any going_;
    bool letGo_ = false;
};

QImage Coloured(QColor colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The files of a folder, sorted.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList Strip(QWidget& window) {
    auto* strip = window.findChild<QListWidget*>("ListView1");
    QStringList titles;
    for (int row = 0; row < strip->count(); ++row) {
        titles.append(strip->item(row)->text());
    }
    return titles;
}

void Click(QWidget& window, const char* button) {
    auto* control = window.findChild<QPushButton*>(button);
    ASSERT_NE(control, nullptr) << button;
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, Qt::LeftButton);
}

void Choose(QWidget& window, int row) {
    auto* strip = window.findChild<QListWidget*>("ListView1");
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                      strip->visualItemRect(strip->item(row)).center());
}

bool Idle(const TfrmSkapaSpel& window) {
    return QTest::qWaitFor([&window] { return !window.Busy(); }, 20000);
}

class MakerWindowTest : public testing::Test {
protected:
    MakerWindowTest() {
        photos.Write("hund.png", PictureFixture::Encoded(Coloured(Qt::red), "PNG"));
        photos.Write("katt.jpg", PictureFixture::Encoded(Coloured(Qt::blue), "JPEG"));
        photos.Write("trasig.png", "inte en bild");
        photos.Write("voff.wav", SoundShaper::ToWav(Tone(22050), 1, 22050));
        photos.Write("tyst.txt", "inget ljud");
    }

    // A maker window on a new game in the library, with a microphone or none.
    std::unique_ptr<TfrmSkapaSpel> NewMaker(const QString& missing = {},
                                            std::shared_ptr<SoundDecoder> sounds = {}) {
        auto window = std::make_unique<TfrmSkapaSpel>(
            library.Path(), QString(), std::make_unique<FakeInput>(missing),
            [this](const QString& folder, const QString& first) {
                triedOut.append(QDir(folder).dirName() + '/' + first);
            },
            nullptr, std::move(sounds));
        window->show();
        return window;
    }
    // A maker window with "katt.jpg" and "hund.png" added.
    std::unique_ptr<TfrmSkapaSpel> MakerOfTwo(std::shared_ptr<SoundDecoder> sounds = {}) {
        auto window = NewMaker({}, std::move(sounds));
        Answer({photos.PathOf("katt.jpg"), photos.PathOf("hund.png")});
        Click(*window, "BitBtnLaggTill");
        EXPECT_TRUE(Idle(*window));
        return window;
    }

    void Answer(const QStringList& files) {
        platform.files = [files](const QString&, const QString&, bool) { return files; };
    }

    RecordingPlatform platform;
    TempFolder library;
    TempFolder photos;
    QStringList triedOut;  // the game and first picture of each try-out
};

TEST_F(MakerWindowTest, MakesAGameOfPicturesAndSoundsInTheOrderOfTheStrip) {
    const auto window = NewMaker();
    Answer({photos.PathOf("hund.png"), photos.PathOf("trasig.png"), photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    // The picture that could not be read is named and skipped; the rest go on.
    EXPECT_EQ(Strip(*window), QStringList({"hund", "katt"}));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].contains("trasig.png")) << platform.messages[0].toStdString();

    Choose(*window, 0);
    Answer({photos.PathOf("voff.wav")});
    Click(*window, "BitBtnLjudfil");
    ASSERT_TRUE(Idle(*window));
    EXPECT_EQ(window->findChild<QLabel*>("LabelLjud")->text(), "Bilden har ett ljud.");

    Choose(*window, 1);
    EXPECT_EQ(window->findChild<QLabel*>("LabelLjud")->text(), "Bilden har inget ljud.");
    Click(*window, "BitBtnSpelaIn");
    EXPECT_EQ(window->findChild<QPushButton*>("BitBtnSpelaIn")->text(), "Stoppa");
    EXPECT_FALSE(window->findChild<QPushButton*>("BitBtnSpara")->isEnabled());
    Click(*window, "BitBtnSpelaIn");
    EXPECT_EQ(window->findChild<QLabel*>("LabelLjud")->text(), "Bilden har ett ljud.");

    // "katt" first, renamed; then the name of the game.
    Click(*window, "BitBtnVanster");
    Type(window->findChild<QLineEdit*>("EditBild"), QString::fromUtf8("Katten Måns"));
    QTest::keyClick(window->findChild<QLineEdit*>("EditBild"), Qt::Key_Return);
    Type(window->findChild<QLineEdit*>("EditNamn"), QString::fromUtf8("Mina djur"));
    Click(*window, "BitBtnSpara");

    const QString game = library.PathOf(QString::fromUtf8("Mina djur"));
    EXPECT_EQ(window->SavedFolder(), game);
    EXPECT_EQ(Names(game), QStringList({QString::fromUtf8("01 Katten Måns.jpg"),
                                        QString::fromUtf8("01 Katten Måns.wav"), "02 hund.jpg",
                                        "02 hund.wav", "none001.wav"}));
    for (const QString& sound : {QString::fromUtf8("01 Katten Måns.wav"), QString("02 hund.wav")}) {
        QFile file(QDir(game).filePath(sound));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const WavHeader header = WavHeader::Read(file);
        EXPECT_EQ(header.channels, 1);
        EXPECT_EQ(header.sampleRate, 44100U);
        EXPECT_EQ(header.bitsPerSample, 16);
    }
    EXPECT_EQ(QImage(QDir(game).filePath("02 hund.jpg")).pixelColor(10, 10).red(), 254);
    // Saved: closing asks nothing.
    window->close();
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MakerWindowTest, APictureDroppedElsewhereInTheStripMovesInTheGame) {
    const auto window = NewMaker();
    Answer({photos.PathOf("hund.png"), photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    // What the strip does when "katt" is dropped in front of "hund".
    auto* strip = window->findChild<QListWidget*>("ListView1");
    ASSERT_TRUE(strip->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
    QTest::qWait(50);
    Type(window->findChild<QLineEdit*>("EditNamn"), "Djur");
    Click(*window, "BitBtnSpara");
    EXPECT_EQ(Names(library.PathOf("Djur")),
              QStringList({"01 katt.jpg", "02 hund.jpg", "none001.wav"}));
    EXPECT_EQ(Strip(*window), QStringList({"katt", "hund"}));
}

TEST_F(MakerWindowTest, TheLargeViewShowsTheChosenPictureOfAFolderMadeByHand) {
    library.Write("Djur/a.jpg", PictureFixture::Encoded(Coloured(Qt::red), "JPEG"));
    library.Write("Djur/b.jpg", PictureFixture::Encoded(Coloured(Qt::blue), "JPEG"));
    library.Write("Djur/c.jpg", QByteArray(2000, 'x'));
    TfrmSkapaSpel window(library.Path(), library.PathOf("Djur"), std::make_unique<FakeInput>(),
                         nullptr, nullptr);
    window.show();
    auto* view = window.findChild<QLabel*>("Image1");
    const auto centre = [view] {
        const QImage shown = view->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    ASSERT_TRUE(Idle(window));
    EXPECT_EQ(Strip(window), QStringList({"a", "b", "c"}));
    EXPECT_GT(centre().red(), 200);
    Choose(window, 1);
    ASSERT_TRUE(Idle(window));
    EXPECT_GT(centre().blue(), 200);
    EXPECT_LT(centre().red(), 50);
    Choose(window, 2);
    ASSERT_TRUE(Idle(window));
    EXPECT_TRUE(view->pixmap().isNull());
    EXPECT_EQ(view->text(), QString::fromUtf8("Bilden går inte att visa."));
    // Nothing was changed: closing asks nothing.
    window.close();
    EXPECT_TRUE(platform.questions.isEmpty());
}

// A picture that came into the game's folder while it was open is in the strip
// after the save, and every picture keeps its own thumbnail and large view; the
// chosen picture stays chosen.
TEST_F(MakerWindowTest, AfterASaveEachPictureKeepsItsOwnThumbnailAndLargeView) {
    library.Write("Djur/a.jpg", PictureFixture::Encoded(Coloured(Qt::red), "JPEG"));
    library.Write("Djur/b.jpg", PictureFixture::Encoded(Coloured(Qt::blue), "JPEG"));
    TfrmSkapaSpel window(library.Path(), library.PathOf("Djur"), std::make_unique<FakeInput>(),
                         nullptr, nullptr);
    window.show();
    ASSERT_TRUE(Idle(window));
    library.Write(QString::fromUtf8("Djur/00 grön.jpg"),
                  PictureFixture::Encoded(Coloured(Qt::green), "JPEG"));
    Click(window, "BitBtnSpara");
    ASSERT_TRUE(Idle(window));
    EXPECT_EQ(Strip(window), QStringList({QString::fromUtf8("grön"), "a", "b"}));
    auto* strip = window.findChild<QListWidget*>("ListView1");
    const auto centre = [](const QImage& image) {
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QColor colours[] = {Qt::green, Qt::red, Qt::blue};
    for (int row = 0; row < 3; ++row) {
        const QColor shown = centre(strip->item(row)->icon().pixmap(strip->iconSize()).toImage());
        EXPECT_LT(std::abs(shown.red() - colours[row].red()) +
                      std::abs(shown.green() - colours[row].green()) +
                      std::abs(shown.blue() - colours[row].blue()),
                  60)
            << row << ": " << shown.name().toStdString();
    }
    EXPECT_EQ(window.findChild<QLineEdit*>("EditBild")->text().toStdString(), "a");
    EXPECT_GT(centre(window.findChild<QLabel*>("Image1")->pixmap().toImage()).red(), 200);
}

TEST_F(MakerWindowTest, BadNamesAreRefusedAndATakenNameIsAskedAbout) {
    library.Write("Djur/a.jpg", PictureFixture::Encoded(Coloured(Qt::green), "JPEG"));
    library.Write("Djur/notes.txt", "anteckning");
    library.Write("fil", "en fil");
    const auto window = NewMaker();
    Answer({photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));

    auto* name = window->findChild<QLineEdit*>("EditNamn");
    for (const char* bad : {"", "..", "a/b", "fil"}) {
        platform.messages.clear();
        Type(name, QString::fromUtf8(bad));
        Click(*window, "BitBtnSpara");
        EXPECT_EQ(platform.messages.size(), 1) << bad;
        EXPECT_TRUE(window->SavedFolder().isEmpty()) << bad;
    }
    Type(name, "Djur");
    QStringList buttons;
    platform.answer = [&buttons](const QString&, const QStringList& offered) {
        buttons = offered;
        return static_cast<int>(offered.size()) - 1;
    };
    Click(*window, "BitBtnSpara");  // the question is closed
    ASSERT_EQ(platform.questions.size(), 1);
    EXPECT_TRUE(platform.questions[0].contains("Djur"));
    // Enter keeps the other game: the safe answer is the default.
    EXPECT_EQ(buttons.value(platform.defaultAnswers[0]), "Avbryt");
    EXPECT_EQ(platform.questionTitles, QStringList({"Skapa spel"}));
    EXPECT_EQ(platform.messageTitles, QStringList(4, "Skapa spel"));
    EXPECT_EQ(Names(library.PathOf("Djur")), QStringList({"a.jpg", "notes.txt"}));

    platform.answer = [](const QString&, const QStringList& buttons) {
        return static_cast<int>(buttons.indexOf(QString::fromUtf8("Ersätt")));
    };
    Click(*window, "BitBtnSpara");
    EXPECT_EQ(Names(library.PathOf("Djur")),
              QStringList({"01 katt.jpg", "none001.wav", "notes.txt"}));
}

TEST_F(MakerWindowTest, ClosingWithUnsavedChangesAsks) {
    const auto window = NewMaker();
    Answer({photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    Type(window->findChild<QLineEdit*>("EditNamn"), "Katter");

    QTest::keyClick(window.get(), Qt::Key_Escape);  // "Avbryt": the box closes
    EXPECT_EQ(platform.questions.size(), 1);
    EXPECT_TRUE(window->isVisible());

    platform.answer = [](const QString&, const QStringList& buttons) {
        return static_cast<int>(buttons.indexOf("Spara"));
    };
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Names(library.PathOf("Katter")), QStringList({"01 katt.jpg", "none001.wav"}));
}

TEST_F(MakerWindowTest, WithoutAMicrophoneRecordingIsOffAndSaysWhy) {
    const auto window = NewMaker("Ingen mikrofon hittades.");
    Answer({photos.PathOf("katt.jpg"), photos.PathOf("tyst.txt")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    auto* record = window->findChild<QPushButton*>("BitBtnSpelaIn");
    EXPECT_FALSE(record->isEnabled());
    EXPECT_EQ(HintOver(record), "Ingen mikrofon hittades.");
    // Said in words in the sound panel too, not only in a hint.
    auto* why = window->findChild<QLabel*>("LabelMikrofon");
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text(), "Ingen mikrofon hittades.");
    // A sound file that cannot be read is named; the picture keeps no sound.
    Answer({photos.PathOf("tyst.txt")});
    Click(*window, "BitBtnLjudfil");
    ASSERT_TRUE(Idle(*window));
    EXPECT_EQ(platform.failures.size(), 1);
    EXPECT_TRUE(platform.failures.join("").contains("tyst.txt"));
    EXPECT_EQ(window->findChild<QLabel*>("LabelLjud")->text(), "Bilden har inget ljud.");
}

// Pictures in formats the player passes by are in the strip, marked, and "Spara"
// converts them; one that cannot be converted stops the save and is named. The
// converted originals are kept in "Originalfiler".
TEST_F(MakerWindowTest, PicturesInOtherFormatsAreMarkedAndConvertedAtTheSave) {
    library.Write("Lek/Boll.png", PictureFixture::Encoded(Coloured(Qt::red), "PNG"));
    library.Write("Lek/Docka.jpg", PictureFixture::Encoded(Coloured(Qt::blue), "JPEG"));
    library.Write("Lek/trasig.gif", "inte en bild");
    TfrmSkapaSpel window(library.Path(), library.PathOf("Lek"), std::make_unique<FakeInput>(),
                         nullptr, nullptr);
    window.show();
    ASSERT_TRUE(Idle(window));
    const QString mark = QString::fromUtf8("\ngörs om till JPEG");
    EXPECT_EQ(Strip(window), QStringList({"Boll" + mark, "Docka", "trasig" + mark}));
    auto* strip = window.findChild<QListWidget*>("ListView1");
    EXPECT_FALSE(strip->item(0)->icon().isNull());
    EXPECT_EQ(strip->item(0)->toolTip(),
              QString::fromUtf8("Boll: görs om till JPEG när spelet sparas (inget ljud)"));

    Click(window, "BitBtnSpara");
    EXPECT_FALSE(window.findChild<QPushButton*>("BitBtnSpara")->isEnabled());
    ASSERT_TRUE(Idle(window));
    ASSERT_EQ(platform.failures.size(), 1);
    EXPECT_TRUE(platform.failures[0].contains("trasig.gif")) << platform.failures[0].toStdString();
    EXPECT_EQ(Names(library.PathOf("Lek")), QStringList({"Boll.png", "Docka.jpg", "trasig.gif"}));

    Choose(window, 2);
    Click(window, "BitBtnTaBort");
    Click(window, "BitBtnSpara");
    ASSERT_TRUE(Idle(window));
    EXPECT_EQ(platform.failures.size(), 1);
    EXPECT_EQ(Names(library.PathOf("Lek")),
              QStringList({"01 Boll.jpg", "02 Docka.jpg", "Originalfiler", "none001.wav"}));
    EXPECT_EQ(Names(library.PathOf("Lek/Originalfiler")), QStringList({"Boll.png"}));
    EXPECT_GT(QImage(library.PathOf("Lek/01 Boll.jpg")).pixelColor(10, 10).red(), 200);
    EXPECT_EQ(Strip(window), QStringList({"Boll", "Docka"}));
    EXPECT_TRUE(window.findChild<QLabel*>("LabelStatus")->text().contains("Originalfiler"));
}

TEST_F(MakerWindowTest, ATypedPictureNameIsAChangeThatClosingAsksToSave) {
    const auto window = MakerOfTwo();
    Type(window->findChild<QLineEdit*>("EditNamn"), "Djur");
    Click(*window, "BitBtnSpara");
    // Typed, not taken with Enter, and Esc pressed where it was typed.
    auto* name = window->findChild<QLineEdit*>("EditBild");
    Type(name, "Guldfisk");
    QTest::keyClick(name, Qt::Key_Escape);
    ASSERT_EQ(platform.questions.size(), 1);
    EXPECT_TRUE(window->isVisible());  // "Avbryt"
    EXPECT_EQ(platform.questionTitles, QStringList({"Skapa spel"}));
    platform.answer = [](const QString&, const QStringList& buttons) {
        return static_cast<int>(buttons.indexOf("Spara"));
    };
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Names(library.PathOf("Djur")),
              QStringList({"01 Guldfisk.jpg", "02 hund.jpg", "none001.wav"}));
}

TEST_F(MakerWindowTest, ASlowSoundShowsItsProgressAndAvbrytStopsItChangingNothing) {
    const auto decoder = std::make_shared<WaitingDecoder>();
    const auto window = MakerOfTwo(decoder);
    auto* button = window->findChild<QPushButton*>("BitBtnLjudfil");
    auto* progress = window->findChild<QProgressBar*>("ProgressBarLjud");
    auto* said = window->findChild<QLabel*>("LabelLjud");
    Answer({photos.PathOf("voff.wav")});
    Click(*window, "BitBtnLjudfil");
    // A moment passes before the progress shows, so a short sound comes unseen.
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(button->text(), QString::fromUtf8("Välj ljudfil..."));
    EXPECT_EQ(said->text(), "Läser voff.wav ...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, 5000));
    EXPECT_EQ(button->text(), "Avbryt");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->value() == 500; }));
    // The window answers meanwhile.
    Choose(*window, 1);
    EXPECT_EQ(window->findChild<QLineEdit*>("EditBild")->text(), "hund");
    Choose(*window, 0);

    Click(*window, "BitBtnLjudfil");
    // At once, before the decoding has ended.
    EXPECT_EQ(button->text(), QString::fromUtf8("Välj ljudfil..."));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(said->text(), "Bilden har inget ljud.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return decoder->stopped == 1; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(said->text(), "Bilden har inget ljud.");
    EXPECT_TRUE(platform.failures.isEmpty());

    // Let go, it gives the picture its sound.
    Click(*window, "BitBtnLjudfil");
    decoder->LetGo();
    ASSERT_TRUE(Idle(*window));
    EXPECT_EQ(said->text(), "Bilden har ett ljud.");
    EXPECT_EQ(decoder->stopped, 1);
}

// Which pictures have a sound shows in the strip: a mark on the thumbnail, and the
// item's hint and the name a screen reader says.
TEST_F(MakerWindowTest, TheStripMarksThePicturesThatHaveASound) {
    const auto window = MakerOfTwo();
    auto* strip = window->findChild<QListWidget*>("ListView1");
    // The mark's blue, left of its note, in the lower right corner.
    const auto mark = [strip](int row) {
        const QImage image = strip->item(row)->icon().pixmap(strip->iconSize()).toImage();
        const QColor colour = image.pixelColor(image.width() * 95 / 120, image.height() * 52 / 68);
        return colour.red() < 60 && colour.green() > 60 && colour.green() < 120 &&
               colour.blue() > 170;
    };
    Answer({photos.PathOf("voff.wav")});
    Click(*window, "BitBtnLjudfil");
    ASSERT_TRUE(Idle(*window));
    EXPECT_TRUE(mark(0));
    EXPECT_FALSE(mark(1));
    EXPECT_EQ(strip->item(0)->toolTip(), "katt (har ett ljud)");
    EXPECT_EQ(strip->item(1)->toolTip(), "hund (inget ljud)");
    EXPECT_EQ(strip->item(0)->data(Qt::AccessibleTextRole).toString(), "katt, har ett ljud");
    Click(*window, "BitBtnTaBortLjud");
    EXPECT_FALSE(mark(0));
    EXPECT_EQ(strip->item(0)->toolTip(), "katt (inget ljud)");
}

TEST_F(MakerWindowTest, AngraTakesTheStripsChangesBackOneByOneUntilTheSave) {
    const auto window = MakerOfTwo();
    auto* undo = window->findChild<QPushButton*>("BitBtnAngra");
    auto* said = window->findChild<QLabel*>("LabelLjud");
    Answer({photos.PathOf("voff.wav")});
    Click(*window, "BitBtnLjudfil");
    ASSERT_TRUE(Idle(*window));
    Type(window->findChild<QLineEdit*>("EditBild"), "Katten");
    QTest::keyClick(window->findChild<QLineEdit*>("EditBild"), Qt::Key_Return);
    Click(*window, "BitBtnHoger");
    Choose(*window, 0);
    Click(*window, "BitBtnTaBort");
    EXPECT_EQ(Strip(*window), QStringList({"Katten"}));

    // Ctrl+Z where no line is typed in, as the button.
    QTest::keySequence(window.get(), QKeySequence::Undo);
    EXPECT_EQ(Strip(*window), QStringList({"hund", "Katten"}));
    EXPECT_EQ(window->findChild<QLineEdit*>("EditBild")->text(), "hund");  // back and chosen
    Click(*window, "BitBtnAngra");
    EXPECT_EQ(Strip(*window), QStringList({"Katten", "hund"}));
    Click(*window, "BitBtnAngra");
    EXPECT_EQ(Strip(*window), QStringList({"katt", "hund"}));
    Choose(*window, 0);
    EXPECT_EQ(said->text(), "Bilden har ett ljud.");
    Click(*window, "BitBtnAngra");
    EXPECT_EQ(said->text(), "Bilden har inget ljud.");
    Click(*window, "BitBtnAngra");
    EXPECT_EQ(Strip(*window), QStringList());
    EXPECT_FALSE(undo->isEnabled());

    // Nothing to take back after a save.
    Answer({photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    EXPECT_TRUE(undo->isEnabled());
    Type(window->findChild<QLineEdit*>("EditNamn"), "Katt");
    Click(*window, "BitBtnSpara");
    EXPECT_FALSE(undo->isEnabled());
    QTest::keySequence(window.get(), QKeySequence::Undo);
    EXPECT_EQ(Strip(*window), QStringList({"katt"}));
}

TEST_F(MakerWindowTest, TryingOutStartsAtTheChosenPicture) {
    const auto window = MakerOfTwo();
    Choose(*window, 1);
    Click(*window, "BitBtnProvspela");
    Choose(*window, 0);
    Click(*window, "BitBtnProvspela");
    EXPECT_EQ(triedOut, QStringList({"Provspel/02 hund.jpg", "Provspel/01 katt.jpg"}));
}

// Nothing moves while the window works: the side panel keeps its width while a
// recording runs, the large view its size while the status line comes and goes.
TEST_F(MakerWindowTest, TheLayoutStaysStillWhileTheWindowWorks) {
    const auto window = NewMaker();
    auto* view = window->findChild<QLabel*>("Image1");
    auto* record = window->findChild<QPushButton*>("BitBtnSpelaIn");
    auto* soundFile = window->findChild<QPushButton*>("BitBtnLjudfil");
    const QRect empty = view->geometry();
    Answer({photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    EXPECT_EQ(view->geometry(), empty);  // the progress shows
    ASSERT_TRUE(Idle(*window));
    EXPECT_EQ(view->geometry(), empty);  // "1 bild lades till."
    const QRect button = soundFile->geometry();
    Click(*window, "BitBtnSpelaIn");
    QTest::qWait(100);
    EXPECT_EQ(view->geometry(), empty);
    EXPECT_EQ(soundFile->geometry(), button);
    EXPECT_EQ(record->text(), "Stoppa");
    Click(*window, "BitBtnSpelaIn");
    EXPECT_EQ(soundFile->geometry(), button);
}

TEST_F(MakerWindowTest, TheFileChoosersOpenWhereFilesWereLastTaken) {
    const auto window = NewMaker();
    const QString pictures = FileFolders::OfRun().Pictures();
    Answer({photos.PathOf("katt.jpg")});
    Click(*window, "BitBtnLaggTill");
    ASSERT_TRUE(Idle(*window));
    TempFolder sounds;
    sounds.Write("mjau.wav", SoundShaper::ToWav(Tone(22050), 1, 22050));
    Answer({sounds.PathOf("mjau.wav")});
    Click(*window, "BitBtnLjudfil");
    ASSERT_TRUE(Idle(*window));
    Answer({});
    Click(*window, "BitBtnLaggTill");
    Click(*window, "BitBtnLjudfil");
    ASSERT_EQ(platform.fileStarts.size(), 4);
    EXPECT_EQ(platform.fileStarts[0], pictures);
    EXPECT_EQ(platform.fileStarts[2], photos.Path());
    EXPECT_EQ(platform.fileStarts[3], sounds.Path());
}

class MakerFromMenuTest : public testing::Test {
protected:
    void SetUp() override { windows.ShowStart(); }

    // Shows the folder `folder` in the start window, as a click in its list does.
    void Show(const QString& folder) {
        GameLibrary& library = windows.formMain->Library();
        library.CurrentDir = folder;
        ASSERT_TRUE(FileSystem::SetCurrentDir(folder));
        library.LoadFiles();
    }

    QAction* Item(const char* name) { return windows.formMain->findChild<QAction*>(name); }

    ProgramWindows windows;
};

TEST_F(MakerFromMenuTest, TheGamesMenuMakesChangesAndChecksGames) {
    // A fourth menu, after the three the start window has always had.
    const QList<QAction*> bar = windows.formMain->menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    QMenu* games = bar[3]->menu();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->title(), "Spel");
    QStringList items;
    for (QAction* action : games->actions()) {
        items.append(action->objectName() + ' ' + action->text());
    }
    EXPECT_EQ(items,
              QStringList({"NyttSpel1 Nytt spel...", QString::fromUtf8("AndraSpel1 Ändra spel..."),
                           "KontrolleraSpel1 Kontrollera spel...",
                           "VisaSpelmappen1 Visa spelmappen", "Anpassa1 Anpassa...",
                           "Spellogg1 Spellogg..."}));
    windows.folder.Write("Spel/a.jpg", CheckFixture::Jpeg(8, 8));
    Show(windows.folder.Path());
    EXPECT_FALSE(Item("AndraSpel1")->isEnabled());
    Show(windows.folder.PathOf("Spel"));
    EXPECT_TRUE(Item("AndraSpel1")->isEnabled());
}

TEST_F(MakerFromMenuTest, TheGamesFolderOpensInTheFileManagerAndSaysSoWhenNothingOpensIt) {
    const QString folder = windows.folder.MakeDir("Mina spel/Djur");
    Show(folder);
    Item("VisaSpelmappen1")->trigger();
    EXPECT_EQ(windows.platform.openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder)});
    EXPECT_TRUE(windows.platform.failures.isEmpty());
    windows.platform.unopenedCalls.last()();
    EXPECT_EQ(
        windows.platform.failures,
        QStringList{QString::fromUtf8("Mappen %1 kunde inte visas: ingen filhanterare öppnade den.")
                        .arg(folder)});
}

TEST_F(MakerFromMenuTest, ANewGameIsTriedOutSavedAndHighlightedInTheFolderList) {
    TempFolder photos;
    photos.Write("sol.png", PictureFixture::Encoded(Coloured(Qt::yellow), "PNG"));
    photos.Write("måne.png", PictureFixture::Encoded(Coloured(Qt::gray), "PNG"));
    Show(windows.folder.Path());
    windows.platform.files = [&photos](const QString&, const QString&, bool) {
        return QStringList({photos.PathOf("sol.png"), photos.PathOf("måne.png")});
    };
    bool played = false;
    QString first;
    WhenOpen([] { return FormSkapaSpel; },
             [&](QWidget& window) {
                 Click(window, "BitBtnLaggTill");
                 ASSERT_TRUE(Idle(*FormSkapaSpel));
                 Choose(window, 1);
                 WhenOpen([] { return FormBilder; },
                          [&](QWidget& show) {
                              played = QDir::current() != QDir(windows.folder.Path());
                              first = FormBilder->Rules().PictureName;
                              QTest::keyClick(&show, Qt::Key_Escape);
                          });
                 Click(window, "BitBtnProvspela");
                 EXPECT_TRUE(played);
                 // The show starts at the chosen picture.
                 EXPECT_EQ(first, QString::fromUtf8("02 måne.jpg"));
                 Click(window, "BitBtnTaBort");
                 EXPECT_TRUE(window.isEnabled());
                 Type(window.findChild<QLineEdit*>("EditNamn"), "Sol");
                 Click(window, "BitBtnSpara");
                 QTest::keyClick(&window, Qt::Key_Escape);
             });
    Item("NyttSpel1")->trigger();
    EXPECT_EQ(FormSkapaSpel, nullptr);
    EXPECT_EQ(QDir::current(), QDir(windows.folder.Path()));
    GameLibrary& library = windows.formMain->Library();
    ASSERT_GE(library.ListBoxDir.ItemIndex(), 0);
    EXPECT_EQ(library.ListBoxDir.Item(library.ListBoxDir.ItemIndex()), "Sol");
    EXPECT_EQ(Names(windows.folder.PathOf("Sol")), QStringList({"01 sol.jpg", "none001.wav"}));
}

TEST_F(MakerFromMenuTest, AChangedGameIsShownUnderItsNewNameWithItsPicturesKept) {
    windows.folder.Write("Djur/hund.jpg", CheckFixture::Jpeg(8, 8));
    windows.folder.Write("Djur/hund.wav", SoundShaper::ToWav(Tone(8000), 1, 8000));
    windows.folder.Write("Djur/katt.jpg", CheckFixture::Jpeg(9, 9));
    struct stat before {};
    ::stat(QFile::encodeName(windows.folder.PathOf("Djur/katt.jpg")).constData(), &before);
    Show(windows.folder.PathOf("Djur"));
    WhenOpen([] { return FormSkapaSpel; },
             [](QWidget& window) {
                 EXPECT_EQ(Strip(window), QStringList({"hund", "katt"}));
                 EXPECT_EQ(window.findChild<QLineEdit*>("EditNamn")->text(), "Djur");
                 Click(window, "BitBtnTaBort");
                 Type(window.findChild<QLineEdit*>("EditNamn"), "Katter");
                 Click(window, "BitBtnSpara");
                 Click(window, "BitBtnStang");
             });
    Item("AndraSpel1")->trigger();
    GameLibrary& library = windows.formMain->Library();
    EXPECT_EQ(library.CurrentDir, windows.folder.PathOf("Katter"));
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"01 katt.jpg"}));
    EXPECT_FALSE(QDir(windows.folder.PathOf("Djur")).exists());
    // The unchanged picture is the same file, never encoded again.
    struct stat after {};
    ::stat(QFile::encodeName(windows.folder.PathOf("Katter/01 katt.jpg")).constData(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(MakerFromMenuTest, TheCheckOffersTheMakerOnPicturesInFormatsThePlayerPassesBy) {
    const CheckFixture fixture;
    windows.formMain->Library().CurrentDir = fixture.Root();
    QString opened;
    WhenOpen(
        [] { return FormKontroll; },
        [&](QWidget& check) {
            ASSERT_TRUE(QTest::qWaitFor([] { return FormKontroll->Done(); }, 10000));
            auto* tree = check.findChild<QTreeView*>("TreeView1");
            auto* offer = check.findChild<QPushButton*>("BitBtn2");
            EXPECT_FALSE(offer->isVisible());  // on a damaged picture
            const QModelIndexList png =
                tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "bild.png", -1,
                                     Qt::MatchEndsWith | Qt::MatchRecursive);
            ASSERT_EQ(png.size(), 1);
            tree->setCurrentIndex(png[0]);
            ASSERT_TRUE(offer->isVisible());
            WhenOpen(
                [] { return FormSkapaSpel; },
                [&](QWidget& maker) {
                    opened = static_cast<TfrmSkapaSpel&>(maker)
                                 .findChild<QLineEdit*>("EditNamn")
                                 ->text();
                    // The picture it was offered for is in the strip.
                    EXPECT_TRUE(Strip(maker).contains(QString::fromUtf8("bild\ngörs om till JPEG")))
                        << Strip(maker).join(' ').toStdString();
                    QTest::keyClick(&maker, Qt::Key_Escape);
                });
            QTest::mouseClick(offer, Qt::LeftButton);
            QTest::keyClick(&check, Qt::Key_Escape);
        });
    Item("KontrolleraSpel1")->trigger();
    EXPECT_EQ(opened, "Fel");
}

}  // namespace
