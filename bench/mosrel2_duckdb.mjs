// Mosrel2's job in DuckDB, for the benchmark's comparison: every column
// typed, the listed labels written to the output file, then the count.
//   node bench/mosrel2_duckdb.mjs MODULE_DIR DATA_FILE OUTPUT_FILE
import { appendFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const [modul, fajl, ki] = process.argv.slice(2);
const idezett = (s) => "'" + s.replaceAll("'", "''") + "'";
const { DuckDBInstance } = createRequire(modul + '/')('@duckdb/node-api');
const db = await DuckDBInstance.create(':memory:');
const c = await db.connect();
const oszlopok = { cimke: 'VARCHAR' };
for (let i = 0; i < 10; i++) oszlopok['q' + i] = 'INTEGER';
const q = [...Array(10).keys()].map((i) => 'q' + i).join(', ');
const forg = [...Array(10).keys()].map((i) => 'q' + i + '::BIGINT').join(' + ');
await c.run(`CREATE VIEW napok AS SELECT * FROM read_csv(${idezett(fajl)}, delim = ' ', header = false,
  columns = ${JSON.stringify(oszlopok).replaceAll('"', "'")}, auto_detect = false)`);
await c.run(`COPY (SELECT cimke FROM napok WHERE greatest(${q})::BIGINT - least(${q}) <= 50) TO ${idezett(ki)} (HEADER false)`);
const r = await c.runAndReadAll(`SELECT count(*) FROM napok WHERE greatest(${q})::BIGINT - least(${q}) <= 50 AND ${forg} > 5000`);
appendFileSync(ki, 'Nagy forgalmu napok szama:' + r.getRows()[0][0] + '\n');
