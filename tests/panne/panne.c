/* A disk that fails on purpose, for the fault-injection test: loaded with LD_PRELOAD into
 * the Wine processes (the program and wineserver), it counts the write-type calls of the C
 * library made on files under one folder, and makes the Nth one fail, or every one from the
 * Nth on, or kills the process that makes it, or, when it writes data, has it land with one
 * byte of its middle flipped while it reports every byte written, as a worn disk may.
 *
 * The settings are read afresh at each call from the file named by PANNE_REGLAGE, lines of
 * key=value:
 *   mode=off|count|once|from|kill|corrupt
 *   n=<the call to act on, counted from 1>
 *   dossier=<the folder watched, its real path>
 *   compteur=<file holding the count, shared by every process>
 *   trace=<file receiving one line per counted call>
 *   fat=0|1 (1: a rename over an existing file is done as FAT does it, the old file deleted
 *            first, then the rename, each counted, so that a kill can fall between the two)
 * so one running wineserver serves every run of the test.
 *
 * Wine names files through the symbolic links of its drives, so the folder part of every
 * name is resolved before it is compared; calls on descriptors that are not regular files
 * (Wine's pipes and sockets to wineserver) are never counted. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Not declared without _FORTIFY_SOURCE, but called by code built with it. */
int __open_2(const char *chemin, int drapeaux);
int __open64_2(const char *chemin, int drapeaux);
int __openat_2(int dossier, const char *chemin, int drapeaux);
int __openat64_2(int dossier, const char *chemin, int drapeaux);

/* The C library's own function behind ours, looked up once. */
#define REEL(nom)                                                                                                      \
    ({                                                                                                                 \
        static __typeof__(&nom) reel_;                                                                                 \
        if (!reel_)                                                                                                    \
            reel_ = (__typeof__(&nom))dlsym(RTLD_NEXT, #nom);                                                          \
        reel_;                                                                                                         \
    })

enum mode { ARRET, COMPTE, UNE_FOIS, A_PARTIR, TUER, CORROMPRE };

/* What decider answers for a data write to damage, beside 0 and an errno. */
#define CORROMPU (-1)

#define LONGUEUR 1024

struct reglage {
    enum mode mode;
    long n;
    char dossier[LONGUEUR];
    char compteur[LONGUEUR];
    char trace[LONGUEUR];
    int fat;
};

static void copier(char *cible, const char *source) {
    snprintf(cible, LONGUEUR, "%s", source);
}

/* Off when the variable or the file is missing or says so. */
static int lire_reglage(struct reglage *r) {
    const char *chemin = getenv("PANNE_REGLAGE");
    if (!chemin)
        return 0;
    int fd = REEL(open)(chemin, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char texte[4 * LONGUEUR];
    const ssize_t lu = read(fd, texte, sizeof texte - 1);
    close(fd);
    if (lu <= 0)
        return 0;
    texte[lu] = '\0';

    memset(r, 0, sizeof *r);
    char *suite = NULL;
    for (char *ligne = strtok_r(texte, "\n", &suite); ligne; ligne = strtok_r(NULL, "\n", &suite)) {
        char *egal = strchr(ligne, '=');
        if (!egal)
            continue;
        *egal = '\0';
        const char *valeur = egal + 1;
        if (strcmp(ligne, "mode") == 0)
            r->mode = strcmp(valeur, "count") == 0  ? COMPTE
                      : strcmp(valeur, "once") == 0 ? UNE_FOIS
                      : strcmp(valeur, "from") == 0 ? A_PARTIR
                      : strcmp(valeur, "kill") == 0 ? TUER
                      : strcmp(valeur, "corrupt") == 0 ? CORROMPRE
                                                    : ARRET;
        else if (strcmp(ligne, "n") == 0)
            r->n = strtol(valeur, NULL, 10);
        else if (strcmp(ligne, "dossier") == 0)
            copier(r->dossier, valeur);
        else if (strcmp(ligne, "compteur") == 0)
            copier(r->compteur, valeur);
        else if (strcmp(ligne, "trace") == 0)
            copier(r->trace, valeur);
        else if (strcmp(ligne, "fat") == 0)
            r->fat = strcmp(valeur, "1") == 0;
    }
    return r->mode != ARRET && r->dossier[0] && r->compteur[0];
}

/* a/b, or -1 when it does not fit: a cut name must never be taken for another. */
static int joindre(char *sortie, const char *a, const char *b) {
    const int n = snprintf(sortie, LONGUEUR, "%s/%s", a, b);
    return n < 0 || n >= LONGUEUR ? -1 : 0;
}

static int sous_dossier(const char *chemin, const char *dossier) {
    const size_t n = strlen(dossier);
    return strncmp(chemin, dossier, n) == 0 && (chemin[n] == '/' || chemin[n] == '\0');
}

static int chemin_descripteur(int fd, char *sortie) {
    char lien[64];
    snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(lien, sortie, LONGUEUR - 1);
    if (n < 0)
        return -1;
    sortie[n] = '\0';
    return 0;
}

/* The real path of a name given to a call: its folder resolved, its last part as given (the
 * file itself may not exist yet, or be a link that the call acts on). */
static int chemin_nom(int dossier, const char *nom, char *sortie) {
    char complet[LONGUEUR];
    if (nom[0] == '/') {
        copier(complet, nom);
    } else {
        char base[LONGUEUR];
        if (dossier == AT_FDCWD ? !getcwd(base, sizeof base) : chemin_descripteur(dossier, base) != 0)
            return -1;
        if (joindre(complet, base, nom) != 0)
            return -1;
    }
    char *barre = strrchr(complet, '/');
    *barre = '\0';
    char resolu[PATH_MAX];
    if (!realpath(complet[0] ? complet : "/", resolu)) {
        *barre = '/';
        copier(sortie, complet);
        return 0;
    }
    return joindre(sortie, strcmp(resolu, "/") == 0 ? "" : resolu, barre + 1);
}

static void nom_processus(char *sortie, size_t taille) {
    snprintf(sortie, taille, "?");
    int fd = REEL(open)("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const ssize_t lu = read(fd, sortie, taille - 1);
    close(fd);
    if (lu > 0) {
        sortie[lu] = '\0';
        sortie[strcspn(sortie, "\n")] = '\0';
    }
}

static void tracer(const struct reglage *r, long rang, const char *fonction, const char *chemin, const char *issue) {
    if (!r->trace[0])
        return;
    int fd = REEL(open)(r->trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char processus[64];
    nom_processus(processus, sizeof processus);
    char ligne[2 * LONGUEUR];
    const int n = snprintf(ligne, sizeof ligne, "%ld %s[%d] %s %s%s\n", rang, processus, (int)getpid(), fonction,
                           chemin, issue);
    if (n > 0)
        REEL(write)(fd, ligne, (size_t)n < sizeof ligne ? (size_t)n : sizeof ligne - 1);
    close(fd);
}

/* Counts a call on a file and says what it does: 0 to go on, else the errno to fail with, or
 * CORROMPU for a data write (donnees) to land damaged. In kill mode the process dies here,
 * before the call reaches the disk. */
static int decider(const char *fonction, const char *chemin, int erreur, int donnees) {
    struct reglage r;
    if (!lire_reglage(&r) || !sous_dossier(chemin, r.dossier))
        return 0;
    int fd = REEL(open)(r.compteur, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0;
    /* One count for every thread of every process: the lock is on the file. */
    flock(fd, LOCK_EX);
    char nombre[32];
    const ssize_t lu = pread(fd, nombre, sizeof nombre - 1, 0);
    nombre[lu > 0 ? lu : 0] = '\0';
    const long rang = strtol(nombre, NULL, 10) + 1;
    const int n = snprintf(nombre, sizeof nombre, "%ld\n", rang);
    REEL(ftruncate)(fd, 0);
    REEL(pwrite)(fd, nombre, (size_t)n, 0);

    const int panne = (r.mode == UNE_FOIS && rang == r.n) || (r.mode == A_PARTIR && rang >= r.n);
    const int tuer = r.mode == TUER && rang == r.n;
    const int corrompre = r.mode == CORROMPRE && rang == r.n && donnees;
    tracer(&r, rang, fonction, chemin,
           panne ? " -> fails" : tuer ? " -> killed" : corrompre ? " -> corrupted" : "");
    close(fd);
    if (tuer) {
        kill(getpid(), SIGKILL);
        for (;;)
            pause();
    }
    return panne ? erreur : corrompre ? CORROMPU : 0;
}

static int actif(void) {
    return getenv("PANNE_REGLAGE") != NULL;
}

static int decider_fd(const char *fonction, int fd, int erreur, int donnees) {
    struct stat etat;
    char chemin[LONGUEUR];
    if (!actif() || fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || chemin_descripteur(fd, chemin) != 0)
        return 0;
    return decider(fonction, chemin, erreur, donnees);
}

static int decider_descripteur(const char *fonction, int fd, int erreur) {
    return decider_fd(fonction, fd, erreur, 0);
}

static int decider_nom(const char *fonction, int dossier, const char *nom, int erreur) {
    char chemin[LONGUEUR];
    if (!actif() || !nom || chemin_nom(dossier, nom, chemin) != 0)
        return 0;
    return decider(fonction, chemin, erreur, 0);
}

/* An open that may change the disk: for writing, creating or emptying. A file that cannot
 * be created says the disk is full; one that cannot be opened for writing, protected. */
static int decider_ouverture(const char *fonction, int dossier, const char *nom, int drapeaux) {
    if ((drapeaux & O_ACCMODE) == O_RDONLY && !(drapeaux & (O_CREAT | O_TRUNC)))
        return 0;
    return decider_nom(fonction, dossier, nom, drapeaux & O_CREAT ? ENOSPC : EACCES);
}

static mode_t mode_creation(int drapeaux, va_list arguments) {
    return (drapeaux & O_CREAT) || (drapeaux & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

#define ECHOUER_SI(decision)                                                                                           \
    do {                                                                                                               \
        const int erreur_ = (decision);                                                                                \
        if (erreur_) {                                                                                                 \
            errno = erreur_;                                                                                           \
            return -1;                                                                                                 \
        }                                                                                                              \
    } while (0)

#define OUVERTURE(nom)                                                                                                 \
    int nom(const char *chemin, int drapeaux, ...) {                                                                   \
        va_list arguments;                                                                                             \
        va_start(arguments, drapeaux);                                                                                 \
        const mode_t mode = mode_creation(drapeaux, arguments);                                                        \
        va_end(arguments);                                                                                             \
        ECHOUER_SI(decider_ouverture(#nom, AT_FDCWD, chemin, drapeaux));                                               \
        return REEL(nom)(chemin, drapeaux, mode);                                                                      \
    }

#define OUVERTURE_DANS(nom)                                                                                            \
    int nom(int dossier, const char *chemin, int drapeaux, ...) {                                                      \
        va_list arguments;                                                                                             \
        va_start(arguments, drapeaux);                                                                                 \
        const mode_t mode = mode_creation(drapeaux, arguments);                                                        \
        va_end(arguments);                                                                                             \
        ECHOUER_SI(decider_ouverture(#nom, dossier, chemin, drapeaux));                                                \
        return REEL(nom)(dossier, chemin, drapeaux, mode);                                                             \
    }

OUVERTURE(open)
OUVERTURE(open64)
OUVERTURE_DANS(openat)
OUVERTURE_DANS(openat64)

int __open_2(const char *chemin, int drapeaux) {
    ECHOUER_SI(decider_ouverture("__open_2", AT_FDCWD, chemin, drapeaux));
    return REEL(__open_2)(chemin, drapeaux);
}

int __open64_2(const char *chemin, int drapeaux) {
    ECHOUER_SI(decider_ouverture("__open64_2", AT_FDCWD, chemin, drapeaux));
    return REEL(__open64_2)(chemin, drapeaux);
}

int __openat_2(int dossier, const char *chemin, int drapeaux) {
    ECHOUER_SI(decider_ouverture("__openat_2", dossier, chemin, drapeaux));
    return REEL(__openat_2)(dossier, chemin, drapeaux);
}

int __openat64_2(int dossier, const char *chemin, int drapeaux) {
    ECHOUER_SI(decider_ouverture("__openat64_2", dossier, chemin, drapeaux));
    return REEL(__openat64_2)(dossier, chemin, drapeaux);
}

int creat(const char *chemin, mode_t mode) {
    ECHOUER_SI(decider_nom("creat", AT_FDCWD, chemin, ENOSPC));
    return REEL(creat)(chemin, mode);
}

int creat64(const char *chemin, mode_t mode) {
    ECHOUER_SI(decider_nom("creat64", AT_FDCWD, chemin, ENOSPC));
    return REEL(creat64)(chemin, mode);
}

/* The bytes of a write gathered in one buffer, with the byte of their middle flipped; aligned
 * on a page, as a file opened past the cache (O_DIRECT) asks. NULL when memory is short. */
static char *abimer(const struct iovec *morceaux, int nombre, size_t *taille) {
    size_t n = 0;
    for (int i = 0; i < nombre; ++i)
        n += morceaux[i].iov_len;
    void *copie = NULL;
    if (posix_memalign(&copie, 4096, n ? n : 1) != 0)
        return NULL;
    size_t fait = 0;
    for (int i = 0; i < nombre; ++i) {
        memcpy((char *)copie + fait, morceaux[i].iov_base, morceaux[i].iov_len);
        fait += morceaux[i].iov_len;
    }
    if (n)
        ((char *)copie)[n / 2] ^= 0x5A;
    *taille = n;
    return copie;
}

/* A data write: counted, failed, or made with damaged bytes through the real pwrite (position
 * >= 0) or write; it then reports what the real call did, every byte when all went. */
#define ECRITURE(fonction, fd, morceaux, nombre, position, vraiAppel)                                                 \
    do {                                                                                                               \
        const int decision_ = decider_fd(fonction, fd, ENOSPC, 1);                                                    \
        if (decision_ == CORROMPU) {                                                                                   \
            size_t taille_ = 0;                                                                                        \
            char *copie_ = abimer(morceaux, nombre, &taille_);                                                         \
            if (copie_) {                                                                                              \
                const ssize_t fait_ = (position) >= 0 ? REEL(pwrite64)(fd, copie_, taille_, (off64_t)(position))      \
                                                      : REEL(write)(fd, copie_, taille_);                              \
                free(copie_);                                                                                          \
                return fait_;                                                                                          \
            }                                                                                                          \
        } else {                                                                                                       \
            ECHOUER_SI(decision_);                                                                                     \
        }                                                                                                              \
        return vraiAppel;                                                                                              \
    } while (0)

ssize_t write(int fd, const void *octets, size_t n) {
    const struct iovec morceau = {(void *)octets, n};
    ECRITURE("write", fd, &morceau, 1, -1, REEL(write)(fd, octets, n));
}

ssize_t pwrite(int fd, const void *octets, size_t n, off_t position) {
    const struct iovec morceau = {(void *)octets, n};
    ECRITURE("pwrite", fd, &morceau, 1, position, REEL(pwrite)(fd, octets, n, position));
}

ssize_t pwrite64(int fd, const void *octets, size_t n, off64_t position) {
    const struct iovec morceau = {(void *)octets, n};
    ECRITURE("pwrite64", fd, &morceau, 1, position, REEL(pwrite64)(fd, octets, n, position));
}

ssize_t writev(int fd, const struct iovec *morceaux, int nombre) {
    ECRITURE("writev", fd, morceaux, nombre, -1, REEL(writev)(fd, morceaux, nombre));
}

ssize_t pwritev(int fd, const struct iovec *morceaux, int nombre, off_t position) {
    ECRITURE("pwritev", fd, morceaux, nombre, position, REEL(pwritev)(fd, morceaux, nombre, position));
}

ssize_t pwritev64(int fd, const struct iovec *morceaux, int nombre, off64_t position) {
    ECRITURE("pwritev64", fd, morceaux, nombre, position, REEL(pwritev64)(fd, morceaux, nombre, position));
}

int fsync(int fd) {
    ECHOUER_SI(decider_descripteur("fsync", fd, EIO));
    return REEL(fsync)(fd);
}

int fdatasync(int fd) {
    ECHOUER_SI(decider_descripteur("fdatasync", fd, EIO));
    return REEL(fdatasync)(fd);
}

int ftruncate(int fd, off_t longueur) {
    ECHOUER_SI(decider_descripteur("ftruncate", fd, ENOSPC));
    return REEL(ftruncate)(fd, longueur);
}

int ftruncate64(int fd, off64_t longueur) {
    ECHOUER_SI(decider_descripteur("ftruncate64", fd, ENOSPC));
    return REEL(ftruncate64)(fd, longueur);
}

int truncate(const char *chemin, off_t longueur) {
    ECHOUER_SI(decider_nom("truncate", AT_FDCWD, chemin, ENOSPC));
    return REEL(truncate)(chemin, longueur);
}

int truncate64(const char *chemin, off64_t longueur) {
    ECHOUER_SI(decider_nom("truncate64", AT_FDCWD, chemin, ENOSPC));
    return REEL(truncate64)(chemin, longueur);
}

int fallocate(int fd, int mode, off_t position, off_t longueur) {
    ECHOUER_SI(decider_descripteur("fallocate", fd, ENOSPC));
    return REEL(fallocate)(fd, mode, position, longueur);
}

int fallocate64(int fd, int mode, off64_t position, off64_t longueur) {
    ECHOUER_SI(decider_descripteur("fallocate64", fd, ENOSPC));
    return REEL(fallocate64)(fd, mode, position, longueur);
}

/* posix_fallocate reports its error as its result, not through errno. */
int posix_fallocate(int fd, off_t position, off_t longueur) {
    const int erreur = decider_descripteur("posix_fallocate", fd, ENOSPC);
    return erreur ? erreur : REEL(posix_fallocate)(fd, position, longueur);
}

int posix_fallocate64(int fd, off64_t position, off64_t longueur) {
    const int erreur = decider_descripteur("posix_fallocate64", fd, ENOSPC);
    return erreur ? erreur : REEL(posix_fallocate64)(fd, position, longueur);
}

/* A rename counts once, when either name is under the folder. */
static int decider_renommage(const char *fonction, int dossierAncien, const char *ancien, int dossierNouveau,
                             const char *nouveau) {
    char chemin[LONGUEUR];
    struct reglage r;
    if (actif() && chemin_nom(dossierNouveau, nouveau, chemin) == 0 && lire_reglage(&r) &&
        sous_dossier(chemin, r.dossier))
        return decider(fonction, chemin, EACCES, 0);
    return decider_nom(fonction, dossierAncien, ancien, EACCES);
}

/* In FAT mode, a rename over an existing file under the folder is split as FAT does it: the
 * old file is deleted, then a second counted call, then the rename. A kill at that second
 * call leaves the new name missing and the file to rename in place. 0 to go on with the
 * rename, else the errno to fail it with (the old file then already gone, as on FAT). */
static int remplacer_comme_fat(const char *fonction, int dossierNouveau, const char *nouveau) {
    struct reglage r;
    char chemin[LONGUEUR];
    struct stat etat;
    if (!actif() || !lire_reglage(&r) || !r.fat || chemin_nom(dossierNouveau, nouveau, chemin) != 0 ||
        !sous_dossier(chemin, r.dossier) || fstatat(dossierNouveau, nouveau, &etat, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(etat.st_mode))
        return 0;
    if (REEL(unlinkat)(dossierNouveau, nouveau, 0) != 0)
        return errno;
    char nom[64];
    snprintf(nom, sizeof nom, "%s(after delete)", fonction);
    return decider(nom, chemin, EACCES, 0);
}

int rename(const char *ancien, const char *nouveau) {
    ECHOUER_SI(decider_renommage("rename", AT_FDCWD, ancien, AT_FDCWD, nouveau));
    ECHOUER_SI(remplacer_comme_fat("rename", AT_FDCWD, nouveau));
    return REEL(rename)(ancien, nouveau);
}

int renameat(int dossierAncien, const char *ancien, int dossierNouveau, const char *nouveau) {
    ECHOUER_SI(decider_renommage("renameat", dossierAncien, ancien, dossierNouveau, nouveau));
    ECHOUER_SI(remplacer_comme_fat("renameat", dossierNouveau, nouveau));
    return REEL(renameat)(dossierAncien, ancien, dossierNouveau, nouveau);
}

int renameat2(int dossierAncien, const char *ancien, int dossierNouveau, const char *nouveau, unsigned drapeaux) {
    ECHOUER_SI(decider_renommage("renameat2", dossierAncien, ancien, dossierNouveau, nouveau));
    /* RENAME_NOREPLACE never replaces, on FAT either. */
    if (!(drapeaux & RENAME_NOREPLACE))
        ECHOUER_SI(remplacer_comme_fat("renameat2", dossierNouveau, nouveau));
    return REEL(renameat2)(dossierAncien, ancien, dossierNouveau, nouveau, drapeaux);
}

int unlink(const char *chemin) {
    ECHOUER_SI(decider_nom("unlink", AT_FDCWD, chemin, EACCES));
    return REEL(unlink)(chemin);
}

int unlinkat(int dossier, const char *chemin, int drapeaux) {
    ECHOUER_SI(decider_nom("unlinkat", dossier, chemin, EACCES));
    return REEL(unlinkat)(dossier, chemin, drapeaux);
}

int remove(const char *chemin) {
    ECHOUER_SI(decider_nom("remove", AT_FDCWD, chemin, EACCES));
    return REEL(remove)(chemin);
}
