/*
 * Checks the life of the form from creation through Initialize to closing: defaults, the host's
 * array, the database version gate, system parameters, rights and properties reached by name. Most
 * tests prepare the shell first, because the start reads its messages, system information and
 * check answers, and then look at the form and its login context. MakeForm is used where a test
 * calls Initialize itself or needs only a created form, StartForm where the start should already
 * have run. Several results live outside the form, such as dialogs, the locale and registered
 * factories, so tests count dialogs from a starting point and put shared settings back.
 */
#include <memory>

#include "framework/qbe/QBECF.h"
#include "framework/root/MsgCF.h"
#include "platform/core/Locale.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/DLLMTCtrller.h"
#include "runtime/LogWriter.h"
#include "tests/framework/RadicalTestSupport.h"

using namespace formstest;
using plat::ui::ShiftState;

namespace {

TPowerOptions Set(std::initializer_list<TPowerOption> members) {
  TPowerOptions s;
  for (TPowerOption o : members) s.Include(o);
  return s;
}

// The member names of a set, for readable failures.
std::string Names(TPowerOptions s) {
  std::string out;
  // Walking the members in their declared order gives equal sets equal texts, whatever order they
  // were built in.
  for (int o = 0; o < c_iPowerOptionCount; ++o)
    if (s.Contains(static_cast<TPowerOption>(o))) out += U8(PowerOptionName(static_cast<TPowerOption>(o))) + " ";
  return out;
}

// Range takes everything between its two ends, so this holds pages alone only while the page
// members stand together in the enumeration.
const TPowerOptions kPages = TPowerOptions::Range(BasePage0, BasePage14);
const TPowerOptions kHiddenPages = TPowerOptions::Range(BasePage0Hide, BasePage14Hide);

}  // namespace

// ---- Creation --------------------------------------------------------------------------

TEST_F(RadicalTest, ANewWindowHasEveryRightButTheHiddenPagesAllWorkStylesAndNoCommand) {
  // Initialize is not called here, so the values below are those the form has from its creation.
  MakeForm();
  EXPECT_EQ(Names(form->FAppPower), Names(c_AllPowerOptions - kHiddenPages));
  EXPECT_EQ(form->FWorkStyle, c_AllWorkStyles);
  EXPECT_EQ(form->FSetAction, saNone);
  EXPECT_TRUE(form->ShowCaptionDetail);
  EXPECT_TRUE(form->FCanOpenF2);
  EXPECT_EQ(form->FProgBaseOnDBVersion, u"HXDB16.0.0000");
  EXPECT_TRUE(form->FDebug) << "RunMode=debug in the client configuration";
  EXPECT_EQ(form->FSmarTeamPath, u"\\\\st\\share");
  EXPECT_EQ(form->FInstallPath, tmp_.Wide("App"));
  // The hint settings belong to the whole application, and creating the form is enough to change
  // them.
  EXPECT_EQ(ApplicationHints().HintPause, 100);
  EXPECT_EQ(ApplicationHints().HintHidePause, 500000);
  EXPECT_EQ(ApplicationHints().HintColor, 10354171);
  // The login context owns its message window.
  ASSERT_EQ(form->FBrain->ComponentCount(), 1);
  EXPECT_TRUE(form->FBrain->Components(0)->InheritsFrom(u"TfrmMsgCF"));
}

TEST_F(RadicalTest, AQueryDialogOwnedByTheWindowSeesItsRightsDatabaseAndPresets) {
  MakeForm();
  form->FIsSuperUser = true;
  form->FDBName = u"DEMODB";
  // The form becomes the dialog's owner, which is both how the dialog finds its values and what
  // frees it.
  auto* qbe = plat::Create<TQBEForm>(form);
  // The dialog finds its owner's side by the owner's type.
  const auto* owner = dynamic_cast<const TQBEOwner*>(qbe->Owner());
  ASSERT_NE(owner, nullptr);
  EXPECT_TRUE(owner->QBEIsSuperUser());
  EXPECT_EQ(owner->QBEDBName(), u"DEMODB");
  EXPECT_EQ(owner->QBEDataModule(), nullptr);
  EXPECT_TRUE(owner->QBEOptionDic().empty());
}

TEST_F(RadicalTest, CollectedMessagesAreShownInTheLoginContextsMessageWindow) {
  StartForm();
  // In this mode ZqMessage collects the message without showing it. Turning on SetMDFShowMsg then
  // opens the window with what was collected and empties the list.
  form->FBrain->SetMDFMode(true);
  shell.SetMessage(u"E", u"000001", u"Missing value");
  form->FBrain->ZqMessage(u"E", u"000001");
  form->FBrain->SetMDFShowMsg(true);
  ASSERT_FALSE(driver.Modals().empty());
  EXPECT_EQ(driver.Modals().back().className, u"TfrmMsgCF");
  EXPECT_EQ(form->FBrain->MDFmsgList().Count(), 0);
}

TEST_F(RadicalTest, StandAloneModeLogsInThroughTheWorkCenterOrClosesAtFirstPaint) {
  struct Case {
    const char* name;
    bool workCenter;
    bool error;
  };
  // Stand-alone mode connects through a factory registered by name. With the factory the user and
  // database come from the client configuration; without it the form reports one error dialog and
  // sets Error, but is still created and has to be freed.
  for (const Case& c : {Case{"work center present", true, false}, Case{"work center missing", false, true}}) {
    SCOPED_TRACE(c.name);
    auto manager = plat::com::DispatchTable::Create();
    manager->Returns(u"Connect", Variant());
    if (c.workCenter)
      plat::winsys::RegisterFactory(u"PellamWorkCenter.Manager", [&] { return plat::DispatchPtr(manager); });
    // The configuration has to be written before the form is created, since the login is already
    // done when the constructor returns.
    WriteClientIni("[Client Components]\nLangType=CHT\n[Developer]\nUserID=DEV\nCompanyID=C01\nDataBase=DB01\n");
    const std::size_t dialogsBefore = driver.Dialogs().size();
    auto* f = plat::Create<TfrmTestRadical>(nullptr, RadicalOptions{false, u"VORI09"});
    EXPECT_EQ(f->Error, c.error);
    if (c.workCenter) {
      EXPECT_EQ(manager->CallCount(u"Connect"), 1);
      EXPECT_EQ(f->FBrain->UserID(), u"DEV");
      EXPECT_EQ(f->FBrain->DataBase(), u"DB01");
      EXPECT_EQ(driver.Dialogs().size(), dialogsBefore);
    } else {
      ASSERT_EQ(driver.Dialogs().size(), dialogsBefore + 1);
      EXPECT_EQ(driver.Dialogs().back().request.kind, plat::ui::mtError);
    }
    f->Show();
    // The handler is called directly to stand for the first paint: a form with Error closes itself
    // here, after Show and not during creation.
    f->OnPaint(f);
    EXPECT_EQ(f->Visible(), !c.error);
    plat::winsys::UnregisterFactory(u"PellamWorkCenter.Manager");
    f->Free();
  }
}

// ---- Initialize --------------------------------------------------------------------------

TEST_F(RadicalTest, InitializeReadsTheHostArrayWhateverItsLength) {
  struct Case {
    const char* name;
    Variant array;
    bool library;
    WideView formName;
    std::vector<WideString> messages;
    bool closePosted;
    WideView ip, computer;
    TWorkType workType;
    WideView counter;
  };
  // Elements 7 and 8 are the work type and the counter. Null in them must give the same defaults
  // as an array that ends before them.
  Variant nullTail = HostArray(9);
  nullTail[7] = Variant::Null();
  nullTail[8] = Variant::Null();
  // Seven elements end with the computer name, which is empty here.
  Variant emptyName = HostArray(7);
  emptyName[6] = WideString();
  // The IP and the computer name are taken together: six elements leave both empty, while seven
  // bring the IP even though the name is empty. Four elements carry no system list, which under a
  // host gives message E000038 and a posted close. The form name is compared without regard to
  // case, and a name of another program gives E000036. In stand-alone mode neither check applies,
  // as the last row shows with both conditions at once.
  const Case cases[] = {
      {"four elements", HostArray(4), true, u"frmVori09", {u"E000038"}, true, u"", u"", wt_Unknow, u"PellamParamNull"},
      {"nine elements", HostArray(9), true, u"frmVori09", {}, false, u"10.0.0.7", u"PC-07", wt_HALYX_ERP, u"CNT01"},
      {"null work type and counter",
       nullTail,
       true,
       u"frmVori09",
       {},
       false,
       u"10.0.0.7",
       u"PC-07",
       wt_Unknow,
       u"PellamParamNull"},
      {"empty computer name is taken",
       emptyName,
       true,
       u"frmVori09",
       {},
       false,
       u"10.0.0.7",
       u"",
       wt_Unknow,
       u"PellamParamNull"},
      {"six elements leave the computer alone",
       HostArray(6),
       true,
       u"frmVori09",
       {},
       false,
       u"",
       u"",
       wt_Unknow,
       u"PellamParamNull"},
      {"form name of another program",
       HostArray(9),
       true,
       u"frmLemi05",
       {u"E000036"},
       true,
       u"10.0.0.7",
       u"PC-07",
       wt_HALYX_ERP,
       u"CNT01"},
      {"form name differing only in case",
       HostArray(9),
       true,
       u"FRMvori09",
       {},
       false,
       u"10.0.0.7",
       u"PC-07",
       wt_HALYX_ERP,
       u"CNT01"},
      {"stand-alone mode needs no system list",
       HostArray(4),
       false,
       u"frmLemi05",
       {},
       false,
       u"",
       u"",
       wt_Unknow,
       u"PellamParamNull"},
  };
  // The stand-alone row logs in while the form is created and would report an error dialog without
  // this factory.
  plat::winsys::RegisterFactory(u"PellamWorkCenter.Manager", [] {
    auto m = plat::com::DispatchTable::Create();
    m->Returns(u"Connect", Variant());
    return plat::DispatchPtr(m);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = driver.Dialogs().size();
    MakeForm(RadicalOptions{c.library, u"VORI09"}, c.formName);
    // Counting starts after creation, so only dialogs raised by Initialize are compared.
    const std::size_t afterCreate = driver.Dialogs().size();
    EXPECT_TRUE(form->Initialize(c.array)) << "the failures only post a close";
    std::vector<WideString> shown;
    for (std::size_t i = afterCreate; i < driver.Dialogs().size(); ++i)
      shown.push_back(driver.Dialogs()[i].request.code);
    EXPECT_EQ(shown, c.messages);
    (void)before;
    // The close is still waiting in the queue at this point, which is why the values below can be
    // checked on a form that has been told to close.
    EXPECT_EQ(ClosePosted(form), c.closePosted);
    const TBrokers& b = *form->FBrain;
    EXPECT_EQ(b.UserID(), u"U01");
    EXPECT_EQ(b.CompanyID(), u"C01");
    EXPECT_EQ(b.DataBase(), u"DB01");
    EXPECT_EQ(b.ComputerIP(), c.ip);
    EXPECT_EQ(b.ComputerName(), c.computer);
    EXPECT_EQ(b.WorkType(), c.workType);
    EXPECT_EQ(b.CounterCode(), c.counter);
    EXPECT_EQ(b.ProgramID(), u"VORI09");
    // The rest of the start ran.
    EXPECT_EQ(form->OriginalCaption, u"銷貨退回單(VORI09)[TEST]");
    EXPECT_EQ(form->FPRID, u"VR01");
    EXPECT_EQ(form->FDBDate, u"20240315");
    EXPECT_EQ(form->FDBName, u"DB01");
    // The system list is element 4, so it is there once the high bound reaches 4. An array of four
    // elements has a high bound of 3 and does not carry it.
    const bool hasSysList = plat::VarArrayHighBound(c.array, 1) >= 4;
    if (c.library) {
      EXPECT_EQ(plat::VarIsArray(form->FSysList), hasSysList);
    } else {
      // Stand-alone mode supplies a two-dimensional list of its own, although the host array of
      // this row has none.
      EXPECT_EQ(plat::VarArrayDimCount(form->FSysList), 2);
    }
    // The posted close takes effect once messages are handled.
    plat::winsys::ProcessMessages();
    form->Free();
    form = nullptr;
  }
  plat::winsys::UnregisterFactory(u"PellamWorkCenter.Manager");
}

TEST_F(RadicalTest, TheCaptionNamesTheProgramAndQXR002AndCarriesTheVersionText) {
  struct Case {
    const char* name;
    std::vector<std::pair<WideString, WideString>> params;
    WideView original;
  };
  // A missing QXR002 leaves the brackets in place and empty.
  const Case cases[] = {
      {"with QXR002", {{u"QXR002", u"總公司"}}, u"銷貨退回單(VORI09)[總公司]"},
      {"without QXR002", {}, u"銷貨退回單(VORI09)[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parameters must be set before the form starts, because the caption is put together
    // during the start.
    shell.SetSysInfo(c.params);
    StartForm();
    EXPECT_EQ(form->OriginalCaption, c.original);
    // The status text is kept apart in StatusCaption and is not part of the caption at this stage.
    EXPECT_EQ(form->Caption(), WideString(c.original) + GetVersionCaption());
    EXPECT_EQ(form->StatusCaption, u" - [設計模式]");
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, ADatabaseOlderThanTheProgramNeedsIsRefusedWithMessage438) {
  struct Case {
    WideView database;
    WideView program;
    bool accepted;
  };
  // Equal versions pass, and 16.0.0039 is one step too old for 16.0.0040. The last row shows that
  // the leading number outweighs the last one: 17.0.0000 is newer than 16.0.0040 although 0000 is
  // below 0040.
  const Case cases[] = {
      {u"HXDB16.0.0040", u"HXDB16.0.0040", true},
      {u"HXDB16.0.0039", u"HXDB16.0.0040", false},
      {u"HXDB16.0.0000", u"HXDB16.0.0000", true},
      {u"HXDB17.0.0000", u"HXDB16.0.0040", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.database) + " for " + U8(c.program));
    SetDBVersion(c.database);
    const std::size_t before = driver.Dialogs().size();
    MakeForm();
    // Creation fills in a default, so the required version is set between creation and Initialize.
    form->FProgBaseOnDBVersion = WideString(c.program);
    // A database that is too old makes Initialize answer false, unlike a wrong form name or a
    // missing system list, which answer true and post a close.
    EXPECT_EQ(form->Initialize(HostArray(9)), c.accepted);
    EXPECT_EQ(form->FDBVersion, c.database);
    EXPECT_EQ(form->FClassMessageID, c.accepted ? 0 : -10);
    if (c.accepted) {
      EXPECT_EQ(driver.Dialogs().size(), before);
      EXPECT_EQ(torsetMade, 1) << "the start ran to its end";
    } else {
      ASSERT_EQ(driver.Dialogs().size(), before + 1);
      EXPECT_EQ(driver.Dialogs().back().request.code, u"E000438");
      EXPECT_EQ(torsetMade, 0) << "nothing after the gate runs";
      EXPECT_EQ(form->OriginalCaption, u"");
    }
    form->Free();
    form = nullptr;
    // The counter is shared by the rows, so it has to return to zero or the next accepted row
    // would count two.
    torsetMade = 0;
  }
}

TEST_F(RadicalTest, TheControllerAnswersMinus10ForADatabaseTooOld) {
  SetDBVersion(u"HXDB16.0.0039");
  // Being static, the pointer can be set by a lambda without a capture.
  static TfrmTestRadical* made = nullptr;
  // The form class is a global, saved here and put back below so that later tests create their
  // usual form.
  const TfrmRadicalClass saved = frmRadicalClass;
  frmRadicalClass = [](plat::Component* owner) -> TMainFormContract* {
    made = plat::Create<TfrmTestRadical>(owner, RadicalOptions{});
    made->SetName(u"frmVori09");
    made->FProgBaseOnDBVersion = u"HXDB16.0.0040";
    return made;
  };
  {
    // The controller gets a block of its own so that it is gone before the form class is restored.
    TDLLMTCtrller controller;
    controller.SetManager(shell.Task());
    // The refusal reaches the host as a number: -10 is also what the form keeps in FClassMessageID
    // when the gate turns it down.
    EXPECT_EQ(controller.Init(HostArray(9)), -10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FBrain->UserID(), u"U01") << "the controller handed the task object to the form";
    controller.Quit(0);
  }
  frmRadicalClass = saved;
  made = nullptr;
}

TEST_F(RadicalTest, SystemParametersGiveTheDateOrderAndTheProcessWideSeparator) {
  struct Case {
    const char* name;
    WideView sys001, sys002;
    char16_t localeSeparator;
    int dateType;
    WideView dateSign;
    char16_t processSeparator;
  };
  // SYS001 gives the date order and SYS002 the separator. The text x is no number and falls back
  // to order 1, a star stands for the locale's own separator, and an empty SYS002 leaves both
  // FDateSign empty and the process separator alone.
  const Case cases[] = {
      {"order 2 with a dash", u"2", u"-", u'/', 2, u"-", u'-'},
      {"star takes the locale's separator", u"3", u"*", u'.', 3, u".", u'.'},
      {"no number gives order 1", u"x", u"", u'/', 1, u"", u'/'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::LocaleSettings locale;
    locale.dateSeparator = c.localeSeparator;
    // The start changes the separator of the whole process, so each row runs under a scoped locale
    // of its own.
    plat::ScopedLocale scoped(locale);
    shell.SetSysInfo({{u"SYS001", WideString(c.sys001)}, {u"SYS002", WideString(c.sys002)}});
    StartForm();
    EXPECT_EQ(form->FDateType, c.dateType);
    EXPECT_EQ(form->FDateSign, c.dateSign);
    EXPECT_EQ(plat::Locale().dateSeparator, c.processSeparator);
    // Another window changed the separator; activating this one restores it.
    plat::LocaleSettings other = plat::Locale();
    other.dateSeparator = u'#';
    plat::SetLocale(other);
    form->FormActivate(form);
    // With an empty FDateSign there is nothing to restore, so the third row keeps the #; the first
    // goes back to the dash and the second to the dot.
    EXPECT_EQ(plat::Locale().dateSeparator, c.dateSign.empty() ? u'#' : c.processSeparator);
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, ServerChecksGrantAdministratorAndCustomPhrasesOnlyWhenTheyAnswerAnArray) {
  struct Case {
    const char* name;
    bool answer;
    Variant output;
    bool granted;
  };
  // Success alone does not grant anything: in the second row the check answers true, but its
  // output is the plain text Y and not an array.
  const Case cases[] = {
      {"array", true, plat::VarArrayOf({Variant(u"Y")}), true},
      {"no array", true, Variant(u"Y"), false},
      {"refused", false, Variant(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This answer is the same in each row, so the outcome depends on the two checks below.
    shell.task->Returns(u"StartCusPhrase", true);
    // The shell keeps the handlers and outlives the table, so they hold a copy of the row and not
    // a reference to it.
    const Case copy = c;
    shell.OnCheck(u"ADMMF", u"02", [copy](const Variant&, Variant& out) {
      out = copy.output;
      return copy.answer;
    });
    shell.OnCheck(u"QXRLB", u"02", [copy](const Variant& in, Variant& out) {
      EXPECT_EQ(plat::VarToStr(in[0]), u"VORI09");
      out = copy.output;
      return copy.answer;
    });
    StartForm();
    EXPECT_EQ(form->FIsSuperUser, c.granted);
    EXPECT_EQ(form->IsStartCUSPhrase(), c.granted);
    form->Free();
    form = nullptr;
  }
}

// ---- Rights -------------------------------------------------------------------------

TEST_F(RadicalTest, RightsTextGrantsByElementAndCharacter) {
  struct Case {
    const char* text;
    TPowerOptions expected;
    bool message;
  };
  // Elements are split at the commas. The second grants BaseExec and the third BaseData, in either
  // case of the letter; the first grants nothing, as the row Y shows. The fourth to sixth hold one
  // character per right for Base, Group and Other and count only in capitals, with R in places 7
  // and 8 giving the read-only forms of money and price. The seventh is C for company or P for
  // personal design. An empty text leaves just the hidden pages and raises E000004.
  const Case cases[] = {
      {"", kHiddenPages, true},
      {"X,Y,N,YYYYYYRRYNN,YNNNNNN,NNNNNNN,C",
       kPages | Set({BaseExec, BaseQuery, BaseEdit, BaseDelete, BaseConfirm, BaseUnConfirm, BaseOutput,
                     BaseMoneyReadOnly, BasePriceReadOnly, BaseAdd, GroupQuery, DesignCompany}),
       false},
      {"X,y,y", kPages | Set({BaseExec, BaseData}), false},
      {"X,N,N,NNNNNNYYNYY,NNNNNNY,YYYYYYY,P",
       kPages | Set({BaseMoney, BasePrice, BaseInvalid, BaseExportOut, GroupInvalid, OtherQuery, OtherEdit, OtherDelete,
                     OtherConfirm, OtherUnConfirm, OtherOutput, OtherInvalid, DesignPersonal}),
       false},
      {"X,N,N,yyyyyyrryyy,yyyyyyy,yyyyyyy,c", kPages, false},
      {"Y", kPages, false},
  };
  // One form serves all rows, so each SetPower has to replace the rights before it: BaseMoney from
  // the fourth row must not be left in the fifth.
  MakeForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t before = driver.Dialogs().size();
    form->SetPower(plat::W(c.text), u"G01,G02");
    EXPECT_EQ(Names(form->FAppPower), Names(c.expected));
    EXPECT_EQ(form->FGroupList, u"G01,G02");
    EXPECT_EQ(driver.Dialogs().size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(driver.Dialogs().back().request.code, u"E000004");
    }
  }
}

// ---- Published properties ------------------------------------------------------------------

TEST_F(RadicalTest, TheWindowPublishesItsFieldsInTheirOrderWithTheKindTheirValuesNeed) {
  // Joining the names into one text makes a missing, added or moved property fail the same
  // comparison.
  WideString names;
  for (const plat::PropInfo& p : TfrmRadical::StaticClass().OwnProperties()) names += p.name + u" ";
  EXPECT_EQ(names,
            u"ModiCounterFun Embed Progver Brain ActionData ActionResult ReturnCode ParentWnd Language PRID DateType "
            u"DateSign DM AppPower WorkStyle Condition SetAction SQLType SysList DBDate DBName HaveChildForm "
            u"InstallPath IsQXRSYSTable SysEnvData QuitMode DBVersion ProgBaseOnDBVersion PDMINSTALLPATH ViewPDMItem "
            u"PDMCOMPANY PdmDataPath ERPIIPlatformList PIS_DataPhase IsDesignMode IsSuperUser UserFormStyle "
            u"RequiredFields ");
  struct Case {
    const char16_t* name;
    plat::PropKind kind;
    bool readOnly;
  };
  const Case cases[] = {
      {u"ActionData", plat::PropKind::Variant, false}, {u"ActionResult", plat::PropKind::Variant, false},
      {u"AppPower", plat::PropKind::Set, false},       {u"SysList", plat::PropKind::Variant, true},
      {u"SysEnvData", plat::PropKind::Variant, true},  {u"ERPIIPlatformList", plat::PropKind::Text, true},
  };
  MakeForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    // The lookup takes the property by name from the live form, and a property without a way to
    // write it reports ReadOnly.
    const plat::PropInfo& p = plat::GetPropInfo(*form, c.name);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.ReadOnly(), c.readOnly);
  }
  // The set property carries one value name per member, which is what allows rights to be written
  // and read as names.
  EXPECT_EQ(plat::GetPropInfo(*form, u"AppPower").valueNames.size(), std::size_t{c_iPowerOptionCount});
}

TEST_F(RadicalTest, TheHostsCommandAndResultTravelByNameAsTheValuesTheyAre) {
  MakeForm();
  // The values are chosen to be easily confused. The text 0042 must not turn into the number 42,
  // Null must stay apart from Empty, and a nested array must keep its inner types.
  const Variant values[] = {Variant(u"0042"), Variant(42), Variant::Null(), Variant(),
                            plat::VarArrayOf({Variant(u"VR01"), plat::VarArrayOf({Variant(1), Variant(2.5)})})};
  for (const Variant& v : values) {
    // An array has no plain text of its own, so the trace uses a fixed word for it.
    SCOPED_TRACE(U8(plat::VarIsArray(v) ? WideString(u"array") : plat::VarToStr(v)));
    form->SetPropertyByName(u"ActionData", v);
    form->SetPropertyByName(u"ActionResult", v);
    // The fields are checked as well as the properties, which shows that the write arrived and
    // that reading did not merely undo a conversion.
    EXPECT_TRUE(form->FActionData.Identical(v)) << form->FActionData;
    EXPECT_TRUE(form->FActionResult.Identical(v)) << form->FActionResult;
    EXPECT_TRUE(form->GetPropertyByName(u"ActionData").Identical(v));
    EXPECT_TRUE(form->GetPropertyByName(u"ActionResult").Identical(v));
  }
}

TEST_F(RadicalTest, RightsAreWrittenAndReadByMemberNamesUpToTheLastOfTheSixtyOne) {
  struct Case {
    Variant written;
    TPowerOptions expected;
    const char16_t* read;
  };
  // Rights can be written as names with or without brackets, in any case and order, or as a number
  // with one bit per member. Reading gives names in declared order without brackets, so
  // groupquery,BaseMoney comes back as BaseMoney,GroupQuery. An empty text is the empty set.
  const Case cases[] = {
      {Variant(u"[BasePage0, DesignPersonal]"), Set({BasePage0, DesignPersonal}), u"BasePage0,DesignPersonal"},
      {Variant(u"groupquery,BaseMoney"), Set({BaseMoney, GroupQuery}), u"BaseMoney,GroupQuery"},
      {Variant(static_cast<long long>((std::uint64_t{1} << OtherInvalid) | (std::uint64_t{1} << BaseData))),
       Set({BaseData, OtherInvalid}), u"BaseData,OtherInvalid"},
      {Variant(u""), TPowerOptions(), u""},
  };
  MakeForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.read));
    form->SetPropertyByName(u"AppPower", c.written);
    EXPECT_EQ(Names(form->FAppPower), Names(c.expected));
    EXPECT_EQ(form->GetPropertyByName(u"AppPower").ToString(), c.read);
  }
  // Nothing beyond the last member, and no name that is none.
  form->FAppPower = Set({DesignCompany});
  // The 61 members occupy bits 0 to 60, so bit 61 is the first that belongs to none.
  EXPECT_THROW(form->SetPropertyByName(u"AppPower", Variant(static_cast<long long>(std::uint64_t{1} << 61))),
               plat::PropertyError);
  EXPECT_THROW(form->SetPropertyByName(u"AppPower", Variant(u"DesignAll")), plat::PropertyError);
  // Both refused writes must leave the set as it was, with nothing cleared or partly taken over.
  EXPECT_EQ(Names(form->FAppPower), Names(Set({DesignCompany})));
}

TEST_F(RadicalTest, TheSystemListEnvironmentAndPlatformsAreReadByNameAndNeverWritten) {
  // Platform rows: the name in column 0, the value in column 7.
  auto platform = [](WideView name, WideView value) {
    // The bounds 0 to 7 give eight cells, just enough to reach column 7.
    Variant row = plat::VarArrayCreate({{0, 7}});
    for (int i = 0; i <= 7; ++i) row[i] = WideString();
    row[0] = WideString(name);
    row[7] = WideString(value);
    return row;
  };
  // The answer has to be in place before the start, which is when the platform list is filled.
  shell.AnswerQuery(u"ADMMV", u"04", plat::VarArrayOf({platform(u"Portal", u"Y"), platform(u"erp", u"http://erp")}));
  StartForm();
  form->FEnvData = plat::VarArrayOf({Variant(u"-"), Variant(u":"), Variant(u","), Variant(u".")});

  // The list is element 4 of the host's array and must come through the start unchanged.
  EXPECT_TRUE(form->GetPropertyByName(u"SysList").Identical(HostArray(9)[4])) << form->GetPropertyByName(u"SysList");
  EXPECT_TRUE(form->GetPropertyByName(u"SysEnvData").Identical(form->FEnvData));
  // Names are put in capitals, Portal becoming PORTAL, while the values keep their case. Each pair
  // ends with a line break, the last one included.
  EXPECT_EQ(form->GetPropertyByName(u"ERPIIPlatformList").ToString(), u"PORTAL=Y\r\nERP=http://erp\r\n");

  for (const char16_t* name : {u"SysList", u"SysEnvData", u"ERPIIPlatformList"}) {
    SCOPED_TRACE(U8(name));
    EXPECT_THROW(form->SetPropertyByName(name, Variant(u"X")), plat::PropertyError);
  }
  // The refused writes must not have touched the fields behind the properties.
  EXPECT_TRUE(form->FSysList.Identical(HostArray(9)[4]));
  EXPECT_EQ(form->FERPIIPlatformList.Count(), 2);
}

// ---- Window life -------------------------------------------------------------------------

TEST_F(RadicalTest, TheWindowStaysOpenWhileAChildProgramIsOpen) {
  StartForm();
  form->Show();
  // While this flag is set Close is refused and the window stays visible; the same call succeeds
  // once the flag is cleared.
  form->FHaveChildForm = true;
  form->Close();
  EXPECT_TRUE(form->Visible());
  form->FHaveChildForm = false;
  form->Close();
  EXPECT_FALSE(form->Visible());
}

TEST_F(RadicalTest, ShowingAppendsTheLayoutPhraseAndPersonalDataMarks) {
  struct Case {
    const char* name;
    bool cusDesign, cusPhrase, personal;
    WideView suffix;
  };
  // The layout mark wins over the phrase mark, as the third row shows with both switched on.
  // Personal data goes in brackets behind another mark, but stands alone after the dash when it is
  // the only one.
  const Case cases[] = {
      {"nothing", false, false, false, u""},
      {"user layout", true, false, false, u" -自定畫面"},
      {"user layout with personal data", true, true, true, u" -自定畫面(內含個資資料)"},
      {"custom phrases", false, true, false, u" -自訂字詞"},
      {"custom phrases with personal data", false, true, true, u" -自訂字詞(內含個資資料)"},
      {"personal data only", false, false, true, u" -內含個資資料"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stored layout of the user's puts the window's layout in effect.
    const bool stored = c.cusDesign;
    // The handler holds its own copy of the flag, since the shell keeps it beyond this row.
    shell.OnCheck(u"ADMTB", u"01", [stored](const Variant& in, Variant& out) {
      // The first element of the request names whose layout is wanted, and only the one of U01
      // exists here.
      if (!stored || plat::VarToStr(plat::VarArrayItem(in, 0)) != u"U01") return false;
      out = plat::VarArrayOf({Variant(1), Variant(u"U01"), Variant(u"VORI09"),
                              Variant(u"<MT_User><Components/></MT_User>"), Variant(u"CHT"), Variant(u"")});
      return true;
    });
    StartForm();
    // The caption is taken between the start and Show, because the marks are appended on showing.
    const WideString before = form->Caption();
    // The start settles the phrase flag from its own check, so the row's value has to be set after
    // it and before Show.
    form->SetIsStartCUSPhrase(c.cusPhrase);
    form->SetHavePISData(c.personal);
    form->Show();
    EXPECT_EQ(form->Caption(), before + WideString(c.suffix));
    form->Free();
    form = nullptr;
  }
}
