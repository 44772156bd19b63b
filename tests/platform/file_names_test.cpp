#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/file_names.h"

using vsk::platform::windowsRefusedNameReason;

namespace {

const std::string kCharacters = "; die Zeichen < > : \" | ? * nimmt Windows in keinem Dateinamen an.";

std::string device(const std::string& stem)
{
    return "„" + stem + "“ ist unter Windows der Name eines Geräts, auch mit einer Endung; eine Datei dieses Namens kann "
                        "es nicht geben.";
}

}  // namespace

TEST(WindowsRefusedName, DevicesCharactersAndTrailingDotsAreRefusedWithTheirReason)
{
    const struct {
        std::string name;
        std::optional<std::string> reason;
    } cases[] = {
        // Devices: before the first dot, trailing spaces dropped, in any case.
        {"CON.txt", device("CON")},
        {"prn.txt", device("prn")},
        {"Aux.txt", device("Aux")},
        {"nul.txt", device("nul")},
        {"nul.txt.txt", device("nul")},
        {"NUL .txt", device("NUL")},
        {"nul   .doc.txt", device("nul")},
        {"com1.txt", device("com1")},
        {"COM9.txt", device("COM9")},
        {"lpt1.txt", device("lpt1")},
        {"LPT9.txt", device("LPT9")},
        {"COM0.txt", device("COM0")},
        {"COM\xC2\xB9.txt", device("COM\xC2\xB9")},
        {"lpt\xC2\xB2.txt", device("lpt\xC2\xB2")},
        {"LPT\xC2\xB3.txt", device("LPT\xC2\xB3")},
        {"Berichte/nul.txt", device("nul")},
        {"C:\\Berichte\\CON.txt", device("CON")},
        {"con/Schwert.txt", device("con")},
        // Close to a device, but a file.
        {"CONS.txt", std::nullopt},
        {"nul_.txt", std::nullopt},
        {"COM10.txt", std::nullopt},
        {"COM.txt", std::nullopt},
        {"LPT\xC2\xB4.txt", std::nullopt},
        {"Konsole CON.txt", std::nullopt},
        {"Schwert.nul.txt", std::nullopt},
        // Characters no Windows name takes; a drive before the first separator is no colon in a name.
        {"a<b.txt", "Der Dateiname enthält das Zeichen „<“" + kCharacters},
        {"a>b.txt", "Der Dateiname enthält das Zeichen „>“" + kCharacters},
        {"Waffe: Schwert.txt", "Der Dateiname enthält das Zeichen „:“" + kCharacters},
        {"Bär \"Brummer\".txt", "Der Dateiname enthält das Zeichen „\"“" + kCharacters},
        {"a|b.txt", "Der Dateiname enthält das Zeichen „|“" + kCharacters},
        {"Wer?.txt", "Der Dateiname enthält das Zeichen „?“" + kCharacters},
        {"*.txt", "Der Dateiname enthält das Zeichen „*“" + kCharacters},
        {"C:Schwert.txt", "Der Dateiname enthält das Zeichen „:“" + kCharacters},
        {"Berichte:alt/Schwert.txt", "Der Dateiname enthält das Zeichen „:“" + kCharacters},
        {"\\\\?\\C:\\Schwert.txt", "Der Dateiname enthält das Zeichen „?“" + kCharacters},
        {"C:\\Berichte\\Schwert.txt", std::nullopt},
        {"d:/Schwert.txt", std::nullopt},
        // A part that ends in a dot or a space loses it without a word.
        {"Berichte./Schwert.txt", "Der Name „Berichte.“ endet mit einem Punkt, den Windows stillschweigend wegließe."},
        {"Berichte \\Schwert.txt", "Der Name „Berichte “ endet mit einem Leerzeichen, das Windows stillschweigend wegließe."},
        {"Schwert.", "Der Name „Schwert.“ endet mit einem Punkt, den Windows stillschweigend wegließe."},
        {"Schwert ", "Der Name „Schwert “ endet mit einem Leerzeichen, das Windows stillschweigend wegließe."},
        {"\\\\.\\COM1", "Ein Pfad, der mit \\\\.\\ beginnt, führt unter Windows zu einem Gerät, nicht zu einer Datei."},
        // What Windows takes as typed.
        {"Schwert.txt", std::nullopt},
        {"Schwert..txt", std::nullopt},
        {" Schwert .txt", std::nullopt},
        {"Bär, Öl & Maß #1 (neu) [2] {x} $5 %6 ~7 +=;,'`!@^.txt", std::nullopt},
        {"Straße/Größe.txt", std::nullopt},
        {"./Schwert.txt", std::nullopt},
        {"../Berichte/Schwert.txt", std::nullopt},
        {"\\\\Server\\Freigabe\\Schwert.txt", std::nullopt},
        {".txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowsRefusedNameReason(c.name), c.reason);
    }
}
