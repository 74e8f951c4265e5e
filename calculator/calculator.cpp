// Program start, title screen, main menu with its help screen, and saving.
#include "calculator/calculator.h"

#include "calculator/rules.h"
#include "calculator/state.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace calculator {

using screenkit::kit;

CalculatorState calc;

void StartCalculator(Environment& env, const Profile& profile) {
  calc = CalculatorState{};
  calc.env = &env;
  calc.profile = profile;
}

namespace {

// Red on cyan, below the title.
constexpr screenkit::WindowFrameRecord kMainMenuFrame{
    screenkit::kRed, screenkit::kCyan, 11, 6, 68, 12};

void ShowMainHelp() {
  screenkit::OpenHelpWindow();
  platform::WriteLine(" Bitte liesmich.txt lesen!");
  platform::WriteLine();
  platform::WriteLine(" \"Berechnen lassen\" : setzt die Korrekturwerte automatisch.");
  platform::WriteLine(
      " \"Manuell ver\x84ndern\": \x9A"
      "berpr\x81"
      "fen und manuelles Setzen der");
  platform::WriteLine("                      Werte. Nur bei Erstinstallation oder");
  platform::WriteLine("                      nach Abschluss der automatischen Be-");
  platform::WriteLine("                      rechnung.");
  platform::SetForeground(screenkit::kLightGreen);
  platform::GotoXY(2, 11);
  platform::WriteText("V 3.0");
  platform::SetForeground(kit.WindowFrame.textColour);
  screenkit::BackPrompt();
}

}  // namespace

void DrawCalculatorTitle() {
  platform::SetTextWindow(1, 1, 80, 25);
  platform::SetBackground(screenkit::kBlue);
  platform::ClearWindow();
  platform::GotoXY(calc.profile.titleColumn, 2);
  platform::SetForeground(screenkit::kWhite);
  platform::WriteLine("Setzen der Korrekturwerte f\x81r Taktwerk");
  platform::SetForeground(screenkit::kLightGrey);
  screenkit::WriteRepeatedChar(screenkit::kDoubleRule, platform::GetTextAttr(), 80);
  platform::GotoXY(1, 21);
  screenkit::WriteRepeatedChar(screenkit::kSingleRule, platform::GetTextAttr(), 80);
  platform::GotoXY(1, 22);
  platform::WriteText(" Akt. Uhr:");
  screenkit::StartClockLine();
  const common::CorrectionRecord& record = calc.record;
  if (record.calibrationStage > 0) {
    platform::GotoXY(44, 22);
    platform::WriteText("Werte zuletzt gesetzt am: " + screenkit::TwoDigitText(record.setDay) +
                        "." + screenkit::TwoDigitText(record.setMonth) + "." +
                        screenkit::TwoDigitText(record.setYear));
  }
  platform::SetForeground(screenkit::kDarkGrey);
  platform::GotoXY(1, 23);
  screenkit::WriteRepeatedChar(screenkit::kSingleRule, platform::GetTextAttr(), 80);
}

void MoveDown(uint8_t rows) {
  platform::GotoXY(1, static_cast<uint8_t>(platform::WhereY() + rows));
}

void CalculatorMenu() {
  for (;;) {
    calc.abortRequested = false;
    DrawCalculatorTitle();
    // RunMenu clears the current window before a vertical menu: one cell keeps the title.
    platform::SetTextWindow(10, 10, 10, 10);
    const std::vector<MainMenuItem> items = MainMenu(calc.record.calibrationStage);
    screenkit::SetMenuItems(EntriesOf(items));
    kit.WindowFrame = kMainMenuFrame;
    const auto count = static_cast<uint8_t>(items.size());
    const auto breakAfter = static_cast<uint8_t>(count - 2);
    screenkit::RunMenu(
        screenkit::VerticalMenu(screenkit::kMagenta, screenkit::kLightGrey, breakAfter), count);

    const MainAction action =
        kit.MenuChoice == 0 ? MainAction::kEnd : items[kit.MenuChoice - 1].action;
    switch (action) {
      case MainAction::kEnd: calc.env->LeaveProgram(); platform::Halt(1);
      case MainAction::kHelp: ShowMainHelp(); continue;
      case MainAction::kAutomatic: AutomaticCalculation(); break;
      case MainAction::kManual: ManualChange(); break;
    }
    if (!calc.abortRequested) return;
    screenkit::SetDialogFrame();
    kit.WindowFrame.bottom = 17;
    screenkit::CloseFramedWindow();
  }
}

void RunCalculatorSession() {
  calc.record = calc.env->OpenRecord();
  CalculatorMenu();
  calc.env->SaveRecord(calc.record);
  screenkit::MessageBoxAnyKey("Programm beenden", screenkit::kMagenta);
  screenkit::FlushKeyboard();
}

int RunCalculatorProgram(Environment& env, const Profile& profile) {
  StartCalculator(env, profile);
  screenkit::StartKit(screenkit::CalculatorProfile());
  platform::SetVideoMode(3);
  platform::MouseReset();  // without a driver everything works by keyboard
  RunCalculatorSession();
  platform::SetVideoMode(kit.StartMode);
  return 0;
}

int CalculatorMain() {
  MachineEnvironment env;
  return RunCalculatorProgram(env, CalculatorScreens());
}

}  // namespace calculator
