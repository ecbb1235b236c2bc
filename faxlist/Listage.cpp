#include "faxlist/Listage.h"

#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"
#include "journal/EInOutError.h"

#include <new>
#include <utility>

Listage ListerJournal(const std::string& journal, std::vector<LigneFax> lignes) {
    Listage l;
    l.lignes = std::move(lignes);
    try {
        l.journal = RemplirLignes(l.lignes, journal);
        l.complete = true;
    } catch (const EInOutError& e) {
        l.echec = Listage::Echec::Lecture;
        l.code = e.Code();
    } catch (const std::bad_alloc&) {
        l.echec = Listage::Echec::Memoire;
    } catch (...) {
        l.echec = Listage::Echec::Autre;
    }
    if (!l.complete)
        return l;
    try {
        TrierLignes(l.lignes);
    } catch (const EConvertError& e) {
        l.erreurTri = e.what(); // the load itself has succeeded
    } catch (const std::bad_alloc&) {
        l.echec = Listage::Echec::Memoire;
    }
    return l;
}
