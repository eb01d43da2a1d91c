#pragma once
// The documents a sales document was made from that remember it by type and
// number: SALGA (GA039, GA040 and the line and date GA023, GA024) and SALGU
// (GU052 to GU055 alike). A deleted or void document is forgotten there.
// Each window names by its own source code which of the two its document
// came from, and reports a failure its own way: the document is gone or
// void by then, so a reference left behind does not undo that.
#include <exception>
#include <optional>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace saleslinks {

enum class SourceTable { None, SALGA, SALGU };

// The statement that clears the references to Type-Number in Table; none
// for a document that came from neither.
inline std::optional<admtb::Statement> ClearLinksStatement(SourceTable Table, plat::WideView Type,
                                                           plat::WideView Number) {
  admtb::Statement statement;
  if (Table == SourceTable::SALGA)
    statement.text =
        u"UPDATE $$SALGA SET GA039 = '', GA040 = '', GA023 = '', GA024 = '' WHERE GA039 = :TYPE AND GA040 = :NUMBER";
  else if (Table == SourceTable::SALGU)
    statement.text =
        u"UPDATE $$SALGU SET GU052 = '', GU053 = '', GU054 = '', GU055 = '' WHERE GU052 = :TYPE AND GU053 = :NUMBER";
  else
    return std::nullopt;
  statement.values = {plat::Variant(plat::WideString(Type)), plat::Variant(plat::WideString(Number))};
  return statement;
}

// The references cleared through Run (given the statements, it sends them
// as the window sends its writes); an abort goes on, any other failure to
// Failed.
template <class Run, class Failed>
void ClearLinks(SourceTable Table, plat::WideView Type, plat::WideView Number, Run&& run, Failed&& failed) {
  std::optional<admtb::Statement> statement = ClearLinksStatement(Table, Type, Number);
  if (!statement) return;
  try {
    run(std::vector<admtb::Statement>{std::move(*statement)});
  } catch (const plat::AbortError&) {
    throw;
  } catch (const std::exception& e) {
    failed(e);
  }
}

}  // namespace saleslinks
