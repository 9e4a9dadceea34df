// Makes a database from the schema with every table filled to the key limit.
#include "full_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the SQL driver is a plugin
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <schema.sql> <out.db>\n", argv[0]);
        return 2;
    }
    QElapsedTimer t;
    t.start();
    QString error;
    if (!pt::bench::make_full_db(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                 &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    std::printf("%s: %d rows a table, %.2f s\n", argv[2], pt::bench::key_limit,
                double(t.elapsed()) / 1000.0);
    return 0;
}
