#pragma once
// Types every layer of the system shares: the work styles a window permits,
// the command the host asked for, the kind of shell, the data phase and the
// status changes of a document.
#include <cstdint>

#include "platform/core/EnumSet.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

using plat::Variant;
using plat::WideString;

enum TWorkStyle : std::uint8_t {
  wsAdd,
  wsEdit,
  wsQuery,
  wsDelete,
  wsPrint,
  wsConfirm,
  wsUnConfirm,
  wsInValid,
  wsOther,
  wsBase,
  wsDesign,
};

// Set of TWorkStyle held in 16 bits: bit n = the n-th member.
using TWorkStyles = plat::EnumSet<TWorkStyle, std::uint16_t>;
// Every work style (bits 0 to 10).
inline constexpr TWorkStyles c_AllWorkStyles = TWorkStyles::FromBits(2047);

enum TSetAction : std::uint8_t {
  saNone,
  saAdd,
  saDelete,
  saEdit,
  saConfirm,
  saPrint,
  saDirect,
  saAddOne,
  saEditOne,
  saQuery,
  saDesign,
  saAddTwo,
};

enum TWorkType : std::uint8_t { wt_Unknow, wt_HALYX_ERP, wt_HALYX_POS };

enum TDataPhase : std::uint8_t { dpBrowse, dpEdit, dpInsert, dpDesign };

enum TDocketAction : std::uint8_t { daCancelInvalidate, daInvalidate, daCancelConfirm, daConfirm, daNone };

enum TBodyModiMode : std::uint8_t { mmInsert, mmEdit, mmDelete, mmNone };
enum TFootModiMode : std::uint8_t { mmFootInsert, mmFootEdit, mmFootDelete, mmFootNone };

// Window messages the framework windows exchange.
constexpr unsigned WM_USER = 0x0400;
