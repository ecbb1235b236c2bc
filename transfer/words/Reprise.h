#pragma once
// The faxes a transfer left behind stay chosen for the next press: which rows they are once
// the carried ones have left the list, and what the band asks the user to do before pressing
// again.

#include "transfer/words/Bilan.h"

#include <cstddef>
#include <string>
#include <vector>

// The selected rows (positions, ascending, as the transfer was given them) that stayed:
// neither carried nor, on a copy, left out for being in the target already. Their positions
// in the list as it is afterwards: a move takes the carried rows out of it.
std::vector<std::size_t> LignesRestees(const std::vector<std::size_t>& selection, const BilanTransfert& bilan,
                                       bool copie);

// "10 fax restent choisis : changez de disquette puis appuyez sur Copier", with the remedy of
// the cause that held them back; empty when none stayed. bouton: the send button's first word.
std::string TexteReprise(const BilanTransfert& bilan, const SensTransfert& sens, std::size_t restees,
                         const std::string& bouton);
