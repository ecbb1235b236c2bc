/* A slow floppy, for the responsiveness test and benchmark: loaded with LD_PRELOAD into the Wine
 * processes, it makes every read-type call of the C library on a file or folder under one folder
 * wait a set time before it is made, in the thread that makes it, as a floppy's read holds only
 * the thread that asked for it.
 *
 * Set by the environment, fixed for the life of each process:
 *   LENT_DOSSIER   the folder behind the slow drive, its real path (nothing is slowed without it)
 *   LENT_MS        the wait of one call, in milliseconds (1500 when unset)
 *   LENT_PROGRAMME the name of the processes slowed, as /proc/self/comm shows it (Tramel.exe when
 *                  unset): the program under test, not its driver, which checks the disk at will
 *   LENT_TRACE     a file receiving one line per slowed call: time, thread, wait, call, path (optional)
 *
 * wineserver is left alone: it serves every Wine process from one thread, so a wait there would
 * hold the driver's messages too, which no floppy does on Windows. The program itself makes the
 * reads, the stats and the folder listings; the server's opens are paid again by the program's own
 * look-ups of the name and its fstat of the handle it receives.
 *
 * Wine names files through the symbolic links of its drives, so the folder part of every name is
 * resolved before it is compared; calls on descriptors that are neither regular files nor folders
 * (Wine's pipes and sockets to wineserver) are never slowed. A folder's entries are paid once, at
 * its opening: readdir takes them from what the C library read in one go. A stat of the folder
 * itself costs nothing: Wine looks at the drive's root before every name it resolves, which Windows
 * knows without reading the disk, and that alone would double the reads. */

#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <time.h>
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

#define LONGUEUR PATH_MAX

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

/* The real path of a name given to a call: the whole name resolved when the call follows links
 * (drive A: is itself a link to the floppy's folder), else its folder resolved and its last part
 * as given. */
static int chemin_nom(int dossier, const char *nom, int suivre, char *sortie) {
    char complet[LONGUEUR];
    if (nom[0] == '/') {
        snprintf(complet, sizeof complet, "%s", nom);
    } else {
        char base[LONGUEUR];
        if (dossier == AT_FDCWD ? !getcwd(base, sizeof base) : chemin_descripteur(dossier, base) != 0)
            return -1;
        if (joindre(complet, base, nom) != 0)
            return -1;
    }
    char resolu[PATH_MAX];
    if (suivre && realpath(complet, resolu)) {
        snprintf(sortie, LONGUEUR, "%s", resolu);
        return 0;
    }
    char *barre = strrchr(complet, '/');
    *barre = '\0';
    if (!realpath(complet[0] ? complet : "/", resolu)) {
        *barre = '/';
        snprintf(sortie, LONGUEUR, "%s", complet);
        return 0;
    }
    return joindre(sortie, strcmp(resolu, "/") == 0 ? "" : resolu, barre + 1);
}

/* The program under test. Its name is set once Wine has loaded it, and never changes back. */
static int processus_lent(void) {
    static int reconnu;
    if (__atomic_load_n(&reconnu, __ATOMIC_RELAXED))
        return 1;
    const char *attendu = getenv("LENT_PROGRAMME");
    if (!attendu)
        attendu = "Tramel.exe";
    char nom[64] = "";
    const int fd = REEL(open)("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const ssize_t lu = REEL(read)(fd, nom, sizeof nom - 1);
    close(fd);
    nom[lu > 0 ? lu : 0] = '\0';
    nom[strcspn(nom, "\n")] = '\0';
    /* The kernel keeps the first 15 bytes of the name. */
    if (nom[0] == '\0' || strncmp(nom, attendu, sizeof nom - 1) != 0)
        return 0;
    __atomic_store_n(&reconnu, 1, __ATOMIC_RELAXED);
    return 1;
}

static void tracer(const char *fonction, const char *chemin, long ms) {
    const char *trace = getenv("LENT_TRACE");
    if (!trace)
        return;
    const int fd = REEL(open)(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct timespec maintenant;
    clock_gettime(CLOCK_REALTIME, &maintenant);
    char ligne[2 * LONGUEUR];
    const int n = snprintf(ligne, sizeof ligne, "%ld.%03ld %d %ld %s %s\n", (long)maintenant.tv_sec,
                           maintenant.tv_nsec / 1000000, (int)gettid(), ms, fonction, chemin);
    if (n > 0)
        write(fd, ligne, (size_t)n < sizeof ligne ? (size_t)n : sizeof ligne - 1);
    close(fd);
}

/* Waits as the floppy would when the path lies under the slow folder. */
static void ralentir(const char *fonction, const char *chemin) {
    const char *dossier = getenv("LENT_DOSSIER");
    if (!dossier || !sous_dossier(chemin, dossier))
        return;
    const char *texte = getenv("LENT_MS");
    const long ms = texte ? strtol(texte, NULL, 10) : 1500;
    tracer(fonction, chemin, ms);
    struct timespec attente = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&attente, &attente) != 0)
        ;
}

static int actif(void) {
    return getenv("LENT_DOSSIER") != NULL;
}

static void ralentir_nom(const char *fonction, int dossier, const char *nom, int suivre) {
    char chemin[LONGUEUR];
    if (actif() && nom && processus_lent() && chemin_nom(dossier, nom, suivre, chemin) == 0)
        ralentir(fonction, chemin);
}

/* A stat by name: free on the folder itself (see above). */
static void ralentir_etat(const char *fonction, int dossier, const char *nom, int suivre) {
    char chemin[LONGUEUR];
    const char *racine = getenv("LENT_DOSSIER");
    if (actif() && nom && processus_lent() && chemin_nom(dossier, nom, suivre, chemin) == 0 &&
        strcmp(chemin, racine) != 0)
        ralentir(fonction, chemin);
}

static void ralentir_descripteur(const char *fonction, int fd) {
    struct stat etat;
    char chemin[LONGUEUR];
    if (actif() && REEL(fstat)(fd, &etat) == 0 && (S_ISREG(etat.st_mode) || S_ISDIR(etat.st_mode)) &&
        processus_lent() && chemin_descripteur(fd, chemin) == 0)
        ralentir(fonction, chemin);
}

static mode_t mode_creation(int drapeaux, va_list arguments) {
    return (drapeaux & O_CREAT) || (drapeaux & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

/* Any open under the folder reads its directory, whatever it opens the file for. */
#define OUVERTURE(nom)                                                                                                 \
    int nom(const char *chemin, int drapeaux, ...) {                                                                   \
        va_list arguments;                                                                                             \
        va_start(arguments, drapeaux);                                                                                 \
        const mode_t mode = mode_creation(drapeaux, arguments);                                                        \
        va_end(arguments);                                                                                             \
        ralentir_nom(#nom, AT_FDCWD, chemin, 1);                                                                          \
        return REEL(nom)(chemin, drapeaux, mode);                                                                      \
    }

#define OUVERTURE_DANS(nom)                                                                                            \
    int nom(int dossier, const char *chemin, int drapeaux, ...) {                                                      \
        va_list arguments;                                                                                             \
        va_start(arguments, drapeaux);                                                                                 \
        const mode_t mode = mode_creation(drapeaux, arguments);                                                        \
        va_end(arguments);                                                                                             \
        ralentir_nom(#nom, dossier, chemin, 1);                                                                           \
        return REEL(nom)(dossier, chemin, drapeaux, mode);                                                             \
    }

OUVERTURE(open)
OUVERTURE(open64)
OUVERTURE_DANS(openat)
OUVERTURE_DANS(openat64)

int __open_2(const char *chemin, int drapeaux) {
    ralentir_nom("__open_2", AT_FDCWD, chemin, 1);
    return REEL(__open_2)(chemin, drapeaux);
}

int __open64_2(const char *chemin, int drapeaux) {
    ralentir_nom("__open64_2", AT_FDCWD, chemin, 1);
    return REEL(__open64_2)(chemin, drapeaux);
}

int __openat_2(int dossier, const char *chemin, int drapeaux) {
    ralentir_nom("__openat_2", dossier, chemin, 1);
    return REEL(__openat_2)(dossier, chemin, drapeaux);
}

int __openat64_2(int dossier, const char *chemin, int drapeaux) {
    ralentir_nom("__openat64_2", dossier, chemin, 1);
    return REEL(__openat64_2)(dossier, chemin, drapeaux);
}

ssize_t read(int fd, void *octets, size_t n) {
    ralentir_descripteur("read", fd);
    return REEL(read)(fd, octets, n);
}

ssize_t pread(int fd, void *octets, size_t n, off_t position) {
    ralentir_descripteur("pread", fd);
    return REEL(pread)(fd, octets, n, position);
}

ssize_t pread64(int fd, void *octets, size_t n, off64_t position) {
    ralentir_descripteur("pread64", fd);
    return REEL(pread64)(fd, octets, n, position);
}

ssize_t readv(int fd, const struct iovec *morceaux, int nombre) {
    ralentir_descripteur("readv", fd);
    return REEL(readv)(fd, morceaux, nombre);
}

ssize_t preadv(int fd, const struct iovec *morceaux, int nombre, off_t position) {
    ralentir_descripteur("preadv", fd);
    return REEL(preadv)(fd, morceaux, nombre, position);
}

ssize_t preadv64(int fd, const struct iovec *morceaux, int nombre, off64_t position) {
    ralentir_descripteur("preadv64", fd);
    return REEL(preadv64)(fd, morceaux, nombre, position);
}

int stat(const char *chemin, struct stat *etat) {
    ralentir_etat("stat", AT_FDCWD, chemin, 1);
    return REEL(stat)(chemin, etat);
}

int stat64(const char *chemin, struct stat64 *etat) {
    ralentir_etat("stat64", AT_FDCWD, chemin, 1);
    return REEL(stat64)(chemin, etat);
}

int lstat(const char *chemin, struct stat *etat) {
    ralentir_etat("lstat", AT_FDCWD, chemin, 0);
    return REEL(lstat)(chemin, etat);
}

int lstat64(const char *chemin, struct stat64 *etat) {
    ralentir_etat("lstat64", AT_FDCWD, chemin, 0);
    return REEL(lstat64)(chemin, etat);
}

int fstat(int fd, struct stat *etat) {
    ralentir_descripteur("fstat", fd);
    return REEL(fstat)(fd, etat);
}

int fstat64(int fd, struct stat64 *etat) {
    ralentir_descripteur("fstat64", fd);
    return REEL(fstat64)(fd, etat);
}

/* With an empty name and AT_EMPTY_PATH, the call is on the descriptor itself. */
int fstatat(int dossier, const char *chemin, struct stat *etat, int drapeaux) {
    if ((drapeaux & AT_EMPTY_PATH) && !chemin[0])
        ralentir_descripteur("fstatat", dossier);
    else
        ralentir_etat("fstatat", dossier, chemin, !(drapeaux & AT_SYMLINK_NOFOLLOW));
    return REEL(fstatat)(dossier, chemin, etat, drapeaux);
}

int fstatat64(int dossier, const char *chemin, struct stat64 *etat, int drapeaux) {
    if ((drapeaux & AT_EMPTY_PATH) && !chemin[0])
        ralentir_descripteur("fstatat64", dossier);
    else
        ralentir_etat("fstatat64", dossier, chemin, !(drapeaux & AT_SYMLINK_NOFOLLOW));
    return REEL(fstatat64)(dossier, chemin, etat, drapeaux);
}

int statx(int dossier, const char *chemin, int drapeaux, unsigned masque, struct statx *etat) {
    if ((drapeaux & AT_EMPTY_PATH) && !chemin[0])
        ralentir_descripteur("statx", dossier);
    else
        ralentir_etat("statx", dossier, chemin, !(drapeaux & AT_SYMLINK_NOFOLLOW));
    return REEL(statx)(dossier, chemin, drapeaux, masque, etat);
}

int statfs(const char *chemin, struct statfs *etat) {
    ralentir_nom("statfs", AT_FDCWD, chemin, 1);
    return REEL(statfs)(chemin, etat);
}

int fstatfs(int fd, struct statfs *etat) {
    ralentir_descripteur("fstatfs", fd);
    return REEL(fstatfs)(fd, etat);
}

int access(const char *chemin, int mode) {
    ralentir_nom("access", AT_FDCWD, chemin, 1);
    return REEL(access)(chemin, mode);
}

int faccessat(int dossier, const char *chemin, int mode, int drapeaux) {
    ralentir_nom("faccessat", dossier, chemin, 1);
    return REEL(faccessat)(dossier, chemin, mode, drapeaux);
}

DIR *opendir(const char *chemin) {
    ralentir_nom("opendir", AT_FDCWD, chemin, 1);
    return REEL(opendir)(chemin);
}

DIR *fdopendir(int fd) {
    ralentir_descripteur("fdopendir", fd);
    return REEL(fdopendir)(fd);
}

ssize_t getdents64(int fd, void *entrees, size_t taille) {
    ralentir_descripteur("getdents64", fd);
    return REEL(getdents64)(fd, entrees, taille);
}

/* Wine keeps a file's DOS attributes in an extended attribute, read with every look at it. */
ssize_t getxattr(const char *chemin, const char *nom, void *valeur, size_t taille) {
    ralentir_nom("getxattr", AT_FDCWD, chemin, 1);
    return REEL(getxattr)(chemin, nom, valeur, taille);
}

ssize_t fgetxattr(int fd, const char *nom, void *valeur, size_t taille) {
    ralentir_descripteur("fgetxattr", fd);
    return REEL(fgetxattr)(fd, nom, valeur, taille);
}
